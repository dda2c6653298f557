/*
 * Builds the inspector side panel as one vertical column: a selection bar, a preset bar, then a
 * section for each group of clip settings. A section builder creates a group box, stores its
 * controls in members, and ends by passing the group to add_inspector_section, which wraps it and
 * records it under its key. The constructor fixes the order of calls: builders first, then the
 * passes that reorder sections and normalise rows, since both work on the finished widget tree.
 * Controls carry object names, so they can be looked up by string as well as through the members.
 * The signal connections made here just refresh the value label beside a slider; none of them
 * changes clip data.
 */
#include "inspector/inspector_page.h"

#include "inspector/wrapping_row.h"

#include "canvas/shape_renderer.h"
#include "canvas/text_renderer.h"
#include "core/errors.h"
#include "inspector/inspector_rules.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::inspector {

// Pairs are (shown label, mode key), in the order the combo box lists them. The "off" entry has to
// stay first, because build_deinterlace selects index 0 as the starting choice. The list is built
// on the first call and lives until the program ends, so callers may keep the reference.
const QList<std::pair<QString, QString>> &DEINTERLACE_MODES() {
    static const QList<std::pair<QString, QString>> modes = {{QStringLiteral("なし"), QStringLiteral("off")},
                                                             {QStringLiteral("自動判定（推奨）"), QStringLiteral("auto")},
                                                             {QStringLiteral("上フィールド優先"), QStringLiteral("tff")},
                                                             {QStringLiteral("下フィールド優先"), QStringLiteral("bff")}};
    return modes;
}

// Ascending sizes offered beside the free font size field. They lie inside that field's range of 8
// to 500, so a preset can be put into font_size_spin without being clamped; a new entry should
// respect the same bounds.
const QList<int> &FONT_SIZE_PRESETS() {
    static const QList<int> sizes = {12, 16, 20, 24, 32, 40, 48, 60, 72, 96, 120, 144, 180, 240};
    return sizes;
}

namespace {

// Returns the pointer it was given with its concrete type intact, so creation, naming and
// assignment to a member fit in one expression. The name matters beyond styling: control() finds
// widgets by it, so it should be unique within the page.
template <typename T>
T *named_widget(T *widget, const QString &name) {
    widget->setObjectName(name);
    return widget;
}

// The range is set before the value because a Qt spin box clamps setValue to its current range,
// and the stock maximum is 99. A perspective corner starting at 100 would otherwise end up at 99.
// The default value of 0 is clamped as well, so callers whose lower bound is above 0 pass a
// starting value themselves.
WheelSafeSpinBox *int_spin(::QWidget *parent, const QString &name, int lo, int hi, int value = 0,
                           const QString &suffix = {}) {
    auto *spin = named_widget(new WheelSafeSpinBox(parent), name);
    spin->setRange(lo, hi);
    spin->setValue(value);
    if (!suffix.isEmpty()) spin->setSuffix(suffix);
    return spin;
}

// Precision comes first, because QDoubleSpinBox rounds both its bounds and its value to the
// current number of decimals. The range then precedes the value for the same clamping reason as in
// int_spin. Callers should pick enough decimals for their step: a step of 0.05 needs two.
WheelSafeDoubleSpinBox *dec_spin(::QWidget *parent, const QString &name, double lo, double hi, double step,
                                 int decimals, double value = 0.0, const QString &suffix = {}) {
    auto *spin = named_widget(new WheelSafeDoubleSpinBox(parent), name);
    spin->setDecimals(decimals);
    spin->setRange(lo, hi);
    spin->setSingleStep(step);
    spin->setValue(value);
    if (!suffix.isEmpty()) spin->setSuffix(suffix);
    return spin;
}

// The given parent is often provisional: when the button is later added to a row's layout, Qt
// moves it under that row's widget. It stays inside the same group box, so ownership and lookup by
// name still work.
ui::QPushButton *push_button(::QWidget *parent, const QString &name, const QString &text) {
    return named_widget(new ui::QPushButton(text, parent), name);
}

// A word-wrapped note in the style sheet's muted look.  The licence notes
// take their member names instead, by which the engine gating finds them.
ui::QLabel *muted_note(::QWidget *parent, const QString &text = {}) {
    auto *label = new ui::QLabel(parent);
    // A note created without text stays blank until something sets it, which is how the licence
    // notes begin.
    if (!text.isEmpty()) label->setText(text);
    label->setWordWrap(true);
    // Several notes share this name, so it serves as a style selector and not as a key for
    // control(). A caller that sets another name afterwards replaces it, since a widget has just
    // one object name.
    label->setObjectName(QStringLiteral("mutedLabel"));
    return label;
}

// A plain row widget with a horizontal layout of margins 0.
std::pair<::QWidget *, QHBoxLayout *> row(::QWidget *parent, int spacing = -1) {
    // The container is left unnamed and of the exact class QWidget, because normalise_rows
    // recognises rows by those two traits. Giving it an object name would exclude it from that
    // pass, and it would then keep its own width policy.
    auto *widget = new ::QWidget(parent);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    // A negative spacing means the style's default gap is kept; 0 is a real value and packs the
    // controls together.
    if (spacing >= 0) layout->setSpacing(spacing);
    return {widget, layout};
}

// A plain row widget whose controls go on to a next line rather than being
// squeezed below the width their translated texts need.
std::pair<::QWidget *, WrappingRowLayout *> wrapping_row(::QWidget *parent) {
    // Unnamed and of the plain class for the same reason as in row(), so normalise_rows also
    // clears the margins of this layout and lets the row shrink.
    auto *widget = new ::QWidget(parent);
    auto *layout = new WrappingRowLayout(widget);
    return {widget, layout};
}

// The group is created without a parent, so the caller must hand it on. Visible groups go through
// add_inspector_section, while the hidden ones are given the page as parent directly. The form
// layout belongs to the group from the start.
std::pair<ui::QGroupBox *, ui::QFormLayout *> form_group(const QString &title = {}) {
    auto *group = new ui::QGroupBox(title);
    auto *form = new ui::QFormLayout(group);
    return {group, form};
}

// The target is taken as a plain pointer at this moment, so the spin box has to exist before its
// label is made. This is why builders create the spin boxes first and the labels after them.
ScrubbableValueLabel *scrub_label(const QString &name, const QString &text, ::QAbstractSpinBox *target,
                                  double sensitivity, ::QWidget *parent) {
    return named_widget(new ScrubbableValueLabel(text, target, sensitivity, parent), name);
}

// Handles to the parts of one slider line. The struct owns nothing: slider and label are children
// of the row widget, which Qt deletes together with the group it ends up in, so copying the struct
// is harmless.
struct SliderRow {
    ::QWidget *row = nullptr;
    ui::QSlider *slider = nullptr;
    ui::QLabel *label = nullptr;
};

// Creates the slider and its value label but does not link them, since the way a number is shown
// differs between callers. The caller connects valueChanged afterwards. Because setValue runs
// before that connection exists, label_text must already describe the starting value, or the label
// stays wrong until the slider is first moved.
SliderRow slider_row(::QWidget *parent, const QString &slider_name, const QString &label_name, int lo, int hi,
                     int value, int page_step, const QString &label_text, int label_width) {
    auto [widget, layout] = row(parent);
    auto *slider = named_widget(new ui::QSlider(Qt::Horizontal, widget), slider_name);
    // The range precedes the value, as QSlider clamps to a stock range of 0 to 99 and would cut
    // off a negative or larger start.
    slider->setRange(lo, hi);
    slider->setSingleStep(1);
    slider->setPageStep(page_step);
    slider->setValue(value);
    auto *label = named_widget(new ui::QLabel(widget), label_name);
    label->setRawText(label_text);
    // A minimum width together with right alignment keeps the slider from changing length as the
    // text grows, for example from one digit to three, as long as the text fits in that width.
    label->setMinimumWidth(label_width);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch factor gives spare width to the slider and leaves the label at its own size.
    layout->addWidget(slider, 1);
    layout->addWidget(label);
    return {widget, slider, label};
}

}  // namespace

// The calls below depend on their order. page_layout must exist before the first builder, because
// the builders append to it. The two bars come before the sections so that they remain at the top,
// as reorder_sections moves nothing but registered sections.
InspectorPage::InspectorPage(::QWidget *parent) : ui::QWidget(parent) {
    page_layout = new QVBoxLayout(this);
    page_layout->setContentsMargins(0, 0, 0, 0);
    page_layout->setSpacing(0);
    build_selection_bar();
    build_preset_bar();
    build_transform();
    build_perspective();
    build_timing();
    build_ken_burns();
    build_color();
    build_chroma();
    build_background_blur();
    build_drop_shadow();
    build_deinterlace();
    build_crop();
    build_audio();
    // The scrub labels are grouped by effect once their builders have run; before that the members
    // hold no widgets and the groups would be filled with null pointers. Audio and picture fades
    // share one group, "fades", although volume has its own. The "shape_style" group is added
    // inside build_shape, which runs later.
    effect_value_scrub_groups.insert(QStringLiteral("crop"), {crop_left_scrub_label, crop_right_scrub_label,
                                                         crop_top_scrub_label, crop_bottom_scrub_label});
    effect_value_scrub_groups.insert(QStringLiteral("perspective"), perspective_scrub_labels);
    effect_value_scrub_groups.insert(QStringLiteral("audio_volume"), {audio_volume_scrub_label});
    effect_value_scrub_groups.insert(QStringLiteral("fades"), {audio_fade_in_scrub_label, audio_fade_out_scrub_label,
                                                          visual_fade_in_scrub_label, visual_fade_out_scrub_label});
    build_hidden_groups();
    build_shape();
    build_color_matte();
    build_keyframes();
    // Sections were appended in build order up to here, which need not be the display order. All
    // builders that register sections must have run by now, or a late section would land at the
    // end of the column.
    reorder_sections();
    // This pass looks at the widgets that exist at this moment. Rows or forms created later do not
    // get the shared policies and have to set them on their own.
    normalise_rows();
    setMinimumWidth(0);
    // With a minimum width of 0 and an ignored horizontal hint, the page takes the width its
    // container gives it. Otherwise the widest row would dictate how narrow the panel can become.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The stretch goes in last so that it sits below the sections and absorbs spare height. Placed
    // before reorder_sections it would end up above the sections, because that method appends them
    // at the end again.
    page_layout->addStretch(1);
}

::QWidget *InspectorPage::control(const QString &name) const { return findChild<::QWidget *>(name); }

// Looks up the title and the initial open state by key, wraps the content in a section and appends
// it to the column. The key must be one listed in INSPECTOR_SECTIONS, as the section takes its
// title from that entry. A new section therefore needs its entry there first, and a place in
// INSPECTOR_DISPLAY_ORDER if its position matters.
InspectorSection *InspectorPage::add_inspector_section(const QString &key, ::QWidget *content) {
    const auto &specs = INSPECTOR_SECTIONS();
    const auto spec = std::find_if(specs.begin(), specs.end(), [&key](const SectionSpec &s) { return s.key == key; });
    auto *section = new InspectorSection(spec->title, content, spec->expanded, this);
    // The engine gating shows and hides the perspective section by name.
    if (key == QLatin1String("perspective")) section->setObjectName(QStringLiteral("perspective_section"));
    // Storing the key on the widget as well lets code that holds just the section find out which
    // one it is, without searching the sections map.
    section->setProperty("inspectorSectionKey", key);
    sections.insert(key, section);
    page_layout->addWidget(section);
    return section;
}

// Tells whether the user has typed something that has not been replaced since, using Qt's own
// modified flags. QLineEdit clears its flag on setText, so values filled in by the program do not
// count. The search is recursive and so reaches the line edits inside spin boxes and editable
// combo boxes, not just the time fields.
bool InspectorPage::has_typed_edits() const {
    for (const ::QLineEdit *edit : findChildren<::QLineEdit *>())
        if (edit->isModified()) return true;
    // Plain text editors keep the flag on their document. The text_edit in the hidden text group
    // is checked too, since a hidden widget is still a child of the page.
    for (const ::QPlainTextEdit *edit : findChildren<::QPlainTextEdit *>())
        if (edit->document() && edit->document()->isModified()) return true;
    return false;
}

// The bar goes straight into page_layout and is not registered in sections, so it has no title to
// collapse and reorder_sections leaves it where it is.
void InspectorPage::build_selection_bar() {
    auto *bar = new ui::QWidget(this);
    bar->setObjectName(QStringLiteral("inspectorSelectionBar"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 5, 8, 5);
    layout->setSpacing(7);
    auto *caption = new ui::QLabel(QStringLiteral("選択中"), bar);
    caption->setObjectName(QStringLiteral("inspectorSelectionCaption"));
    layer_name_label = new ui::QLabel(QStringLiteral("未選択"), bar);
    layer_name_label->setObjectName(QStringLiteral("inspectorSelectionName"));
    layer_name_label->setMinimumWidth(0);
    // Ignoring the horizontal hint lets a long name be cut off at the label's edge instead of
    // widening the whole panel.
    layer_name_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layer_name_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Plain text is forced because QLabel otherwise guesses the format. A name containing
    // something like <b> would be rendered as markup and not shown as written.
    layer_name_label->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);
    layout->addWidget(layer_name_label, 1);
    page_layout->addWidget(bar);
}

// Like the selection bar, this is a fixed bar outside the sections map. Its object name also makes
// normalise_rows pass over it, so the margins set here survive.
void InspectorPage::build_preset_bar() {
    auto *bar = new ui::QWidget(this);
    bar->setObjectName(QStringLiteral("userPresetBar"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(5);
    layout->addWidget(new ui::QLabel(QStringLiteral("プリセット"), bar));
    effect_user_preset_combo = named_widget(new WheelSafeComboBox(bar), QStringLiteral("effect_user_preset_combo"));
    effect_user_preset_combo->setMinimumWidth(0);
    // The combo box gives way first when the panel is narrow: it may shrink to nothing, while the
    // buttons beside it hold their minimum width.
    effect_user_preset_combo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    effect_user_preset_combo->setToolTip(
        QStringLiteral("選択クリップのエフェクト設定を、Velmora全体で再利用できるプリセットとして管理します。"));
    layout->addWidget(effect_user_preset_combo, 1);
    effect_user_preset_apply_button = push_button(bar, QStringLiteral("effect_user_preset_apply_button"), QStringLiteral("適用"));
    effect_user_preset_save_button = push_button(bar, QStringLiteral("effect_user_preset_save_button"), QStringLiteral("保存"));
    effect_user_preset_delete_button = push_button(bar, QStringLiteral("effect_user_preset_delete_button"), QStringLiteral("削除"));
    // The members are guarded pointers, so data() takes out the raw pointers that the loop
    // variable, declared as auto *, requires.
    for (auto *button : {effect_user_preset_apply_button.data(), effect_user_preset_save_button.data(),
                         effect_user_preset_delete_button.data()}) {
        button->setMinimumWidth(46);
        layout->addWidget(button);
    }
    page_layout->addWidget(bar);
}

// Works in three steps: create the controls, build the scrub labels from a table, then lay out
// rows that pick the labels by index. The labels need their spin boxes as targets, and the rows
// need both, so the steps cannot be swapped.
void InspectorPage::build_transform() {
    auto [group, form] = form_group(QStringLiteral("基本変形"));
    layer_x_spin = int_spin(group, QStringLiteral("layer_x_spin"), -7680, 7680);
    layer_y_spin = int_spin(group, QStringLiteral("layer_y_spin"), -4320, 4320);
    // Width and height start at 20 because that is their lower bound; the helper's default of 0
    // lies outside the range.
    layer_width_spin = int_spin(group, QStringLiteral("layer_width_spin"), 20, 7680, 20);
    layer_height_spin = int_spin(group, QStringLiteral("layer_height_spin"), 20, 4320, 20);
    aspect_lock_checkbox = named_widget(new ui::QCheckBox(QStringLiteral("縦横比を固定"), group),
                                        QStringLiteral("aspect_lock_checkbox"));
    aspect_lock_checkbox->setChecked(true);
    layer_opacity_spin = int_spin(group, QStringLiteral("layer_opacity_spin"), 0, 100, 0, QStringLiteral(" %"));
    // The range covers ten full turns in either direction (3600 / 360 = 10), so a rotation is not
    // limited to one circle and can hold values such as 720 degrees.
    layer_rotation_spin = dec_spin(group, QStringLiteral("layer_rotation_spin"), -3600.0, 3600.0, 1.0, 1, 0.0,
                                   QStringLiteral("°"));
    // The anchor is a percentage, so 50 on both axes is the centre of the material, the position
    // that the reset button's tooltip describes.
    anchor_x_spin = dec_spin(group, QStringLiteral("anchor_x_spin"), 0.0, 100.0, 1.0, 1, 50.0, QStringLiteral(" %"));
    anchor_y_spin = dec_spin(group, QStringLiteral("anchor_y_spin"), 0.0, 100.0, 1.0, 1, 50.0, QStringLiteral(" %"));
    reset_anchor_button = push_button(group, QStringLiteral("reset_anchor_button"), QStringLiteral("中央"));
    reset_anchor_button->setToolTip(
        QStringLiteral("アンカーポイントを素材中央へ戻します。回転と拡大縮小の基準点として使用されます。"));
    rotate_left_button = push_button(group, QStringLiteral("rotate_left_button"), QStringLiteral("↶ 90°"));
    rotate_right_button = push_button(group, QStringLiteral("rotate_right_button"), QStringLiteral("↷ 90°"));
    flip_horizontal_button = push_button(group, QStringLiteral("flip_horizontal_button"), QStringLiteral("左右反転"));
    flip_horizontal_button->setCheckable(true);
    flip_vertical_button = push_button(group, QStringLiteral("flip_vertical_button"), QStringLiteral("上下反転"));
    flip_vertical_button->setCheckable(true);
    reset_transform_button = push_button(group, QStringLiteral("reset_transform_button"), QStringLiteral("回転・反転をリセット"));
    fit_layer_button = push_button(group, QStringLiteral("fit_layer_button"), QStringLiteral("キャンバスにフィット"));

    // One entry per scrub label, tying its object name, caption, target and field key together.
    // The position in this table is a contract: the rows further down address labels as s[0] to
    // s[7], so inserting or moving an entry means renumbering them. Captions are read as UTF-8
    // since some are Japanese, while names and field keys are plain ASCII.
    const struct {
        const char *name;
        const char *text;
        ::QAbstractSpinBox *target;
        double sensitivity;
        const char *field;
    } labels[] = {{"transform_x_scrub_label", "X", layer_x_spin, 1.0, "x"},
                  {"transform_y_scrub_label", "Y", layer_y_spin, 1.0, "y"},
                  {"transform_width_scrub_label", "W", layer_width_spin, 1.0, "width"},
                  {"transform_height_scrub_label", "H", layer_height_spin, 1.0, "height"},
                  {"transform_anchor_x_scrub_label", "X", anchor_x_spin, 0.2, "anchor_x"},
                  {"transform_anchor_y_scrub_label", "Y", anchor_y_spin, 0.2, "anchor_y"},
                  {"transform_opacity_scrub_label", "不透明度", layer_opacity_spin, 0.5, "opacity"},
                  {"transform_rotation_scrub_label", "回転", layer_rotation_spin, 0.25, "rotation"}};
    // Both lists grow in step, so index i in basic_transform_scrub_fields names the field behind
    // label i. For example, index 6 is the opacity label in one list and "opacity" in the other.
    for (const auto &l : labels) {
        basic_transform_scrub_labels << scrub_label(QString::fromLatin1(l.name), QString::fromUtf8(l.text), l.target,
                                                    l.sensitivity, group);
        basic_transform_scrub_fields << QString::fromLatin1(l.field);
    }
    const auto &s = basic_transform_scrub_labels;
    // The capture is written group = group because group comes from a structured binding, which a
    // lambda cannot capture by simple name before C++20.
    auto pair_row = [group = group](std::initializer_list<::QWidget *> widgets) {
        auto [w, layout] = wrapping_row(group);
        for (::QWidget *widget : widgets) layout->addWidget(widget);
        return w;
    };
    form->addRow(QStringLiteral("位置"), pair_row({s[0], layer_x_spin, s[1], layer_y_spin}));
    form->addRow(QStringLiteral("素材全体サイズ"), pair_row({s[2], layer_width_spin, s[3], layer_height_spin}));
    form->addRow(aspect_lock_checkbox);
    form->addRow(QStringLiteral("アンカー"), pair_row({s[4], anchor_x_spin, s[5], anchor_y_spin, reset_anchor_button}));
    // Here the scrub label takes the place of the form's caption, so dragging works on the row
    // title itself. The position, size and anchor rows have a fixed caption and put their scrub
    // labels inside the field.
    form->addRow(s[6], layer_opacity_spin);
    form->addRow(s[7], pair_row({layer_rotation_spin, rotate_left_button, rotate_right_button}));
    form->addRow(QStringLiteral("反転"), pair_row({flip_horizontal_button, flip_vertical_button, reset_transform_button}));
    form->addRow(fit_layer_button);
    add_inspector_section(QStringLiteral("transform"), group);
}

// Holds the four corners as eight numbers in flat lists: corner c has its X at index 2c and its Y
// at 2c + 1. The spin boxes and scrub labels follow this layout, so code using either list must
// keep to it.
void InspectorPage::build_perspective() {
    auto [group, form] = form_group(QStringLiteral("4点変形"));
    perspective_checkbox = named_widget(new ui::QCheckBox(QStringLiteral("4点変形を有効"), group),
                                        QStringLiteral("perspective_checkbox"));
    perspective_top_button = push_button(group, QStringLiteral("perspective_top_button"), QStringLiteral("上辺を狭める"));
    perspective_bottom_button = push_button(group, QStringLiteral("perspective_bottom_button"), QStringLiteral("下辺を狭める"));
    perspective_left_button = push_button(group, QStringLiteral("perspective_left_button"), QStringLiteral("左辺を狭める"));
    perspective_right_button = push_button(group, QStringLiteral("perspective_right_button"), QStringLiteral("右辺を狭める"));
    perspective_reset_button = push_button(group, QStringLiteral("perspective_reset_button"), QStringLiteral("四隅をリセット"));
    // The preset buttons sit in two wrapping rows stacked in one container, so that the form sees
    // a single field with one caption. Each row can still break its buttons on to further lines
    // when space is short.
    auto *presets = new ::QWidget(group);
    auto *column = new QVBoxLayout(presets);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto [first, first_layout] = wrapping_row(presets);
    first_layout->addWidget(perspective_top_button);
    first_layout->addWidget(perspective_bottom_button);
    auto [second, second_layout] = wrapping_row(presets);
    second_layout->addWidget(perspective_left_button);
    second_layout->addWidget(perspective_right_button);
    second_layout->addWidget(perspective_reset_button);
    column->addWidget(first);
    column->addWidget(second);
    form->addRow(perspective_checkbox);
    form->addRow(QStringLiteral("プリセット"), presets);

    // The order is top left, top right, bottom left, bottom right. It must agree with the starting
    // values below, where the pairs stand in the same order.
    const QStringList corners = {QStringLiteral("左上"), QStringLiteral("右上"), QStringLiteral("左下"), QStringLiteral("右下")};
    // Read as X, Y pairs in percent: (0, 0), (100, 0), (0, 100), (100, 100). This is the
    // undistorted rectangle, with each corner at its natural place.
    const int initial[8] = {0, 0, 100, 0, 0, 100, 100, 100};
    // The index yields both parts of a field: i / 2 selects the corner and i % 2 the axis. With i
    // = 5 the corner is 2, bottom left, the axis is Y and the starting value is initial[5] = 100.
    for (int i = 0; i < 8; ++i) {
        const QString axis = (i % 2 == 0) ? QStringLiteral("X") : QStringLiteral("Y");
        auto *spin = int_spin(group, QStringLiteral("perspective_spin_%1").arg(i), 0, 100, initial[i], QStringLiteral(" %"));
        // The corner name is translated once, in the language active now.
        spin->setRawToolTip(velmora::tr(corners[i / 2]) + u' ' + axis);
        perspective_spins << spin;
        perspective_scrub_labels << scrub_label(QStringLiteral("perspective_scrub_label_%1").arg(i), axis, spin, 0.25, group);
    }
    // Turns the flat lists back into one row per corner. Corner 2, for instance, uses entries 4
    // and 5, giving the X and Y fields of bottom left.
    for (int corner = 0; corner < 4; ++corner) {
        auto [w, layout] = wrapping_row(group);
        layout->addWidget(perspective_scrub_labels[corner * 2]);
        layout->addWidget(perspective_spins[corner * 2]);
        layout->addWidget(perspective_scrub_labels[corner * 2 + 1]);
        layout->addWidget(perspective_spins[corner * 2 + 1]);
        form->addRow(corners[corner], w);
    }
    form->addRow(muted_note(group, QStringLiteral("プレビューの水色ハンドルをドラッグ。Shift=水平/垂直、Ctrl=対角、Alt=同じ辺。")));
    perspective_license_note = muted_note(group);
    // Replaces the shared muted name set by muted_note, so that this label can be found
    // individually.
    perspective_license_note->setObjectName(QStringLiteral("perspective_license_note"));
    form->addRow(perspective_license_note);
    add_inspector_section(QStringLiteral("perspective"), group);
}

// The time fields are free text lines, not spin boxes, so their content has to be parsed by
// whoever reads it. The speed field has separate buttons beside it for applying the rate and for
// going back to normal speed.
void InspectorPage::build_timing() {
    auto [group, form] = form_group(QStringLiteral("時間・速度"));
    const auto time_edit = [group = group](const QString &name) {
        auto *edit = named_widget(new ui::QLineEdit(group), name);
        // Setting the text from code leaves the modified flag clear, so a freshly built page
        // reports no typed edits.
        edit->setText(QStringLiteral("00:00:00.000"));
        return edit;
    };
    layer_start_edit = time_edit(QStringLiteral("layer_start_edit"));
    layer_end_edit = time_edit(QStringLiteral("layer_end_edit"));
    source_in_edit = time_edit(QStringLiteral("source_in_edit"));
    source_out_edit = time_edit(QStringLiteral("source_out_edit"));
    // Speed runs from a quarter to four times in steps of 0.05. Two decimals are needed to show
    // such a step, and the start of 1.0 is the same rate that the reset button displays.
    playback_rate_spin = dec_spin(group, QStringLiteral("playback_rate_spin"), 0.25, 4.0, 0.05, 2, 1.0, QStringLiteral("×"));
    apply_playback_rate_button = push_button(group, QStringLiteral("apply_playback_rate_button"), QStringLiteral("速度を適用"));
    reset_playback_rate_button = push_button(group, QStringLiteral("reset_playback_rate_button"), QStringLiteral("1.00×"));
    form->addRow(QStringLiteral("タイムライン開始"), layer_start_edit);
    form->addRow(QStringLiteral("タイムライン終了"), layer_end_edit);
    auto [range, range_layout] = row(group);
    range_layout->addWidget(source_in_edit);
    range_layout->addWidget(new ui::QLabel(QStringLiteral("～"), range));
    range_layout->addWidget(source_out_edit);
    form->addRow(QStringLiteral("素材の使用範囲"), range);
    auto [rate, rate_layout] = row(group);
    rate_layout->addWidget(playback_rate_spin);
    rate_layout->addWidget(apply_playback_rate_button);
    rate_layout->addWidget(reset_playback_rate_button);
    form->addRow(QStringLiteral("再生速度"), rate);
    add_inspector_section(QStringLiteral("timing"), group);
}

// A single line of controls needs no captions, so this group uses a horizontal layout instead of a
// form. It is therefore untouched by the form settings in normalise_rows.
void InspectorPage::build_ken_burns() {
    auto *group = new ui::QGroupBox(QStringLiteral("写真のズーム・パン"));
    auto *layout = new QHBoxLayout(group);
    ken_burns_combo = named_widget(new WheelSafeComboBox(group), QStringLiteral("ken_burns_combo"));
    // The first argument is the text the user sees and the second a key stored as item data. Code
    // should read the key, because the shown text may change with wording or language.
    ken_burns_combo->addItem(QStringLiteral("ゆっくりズームイン"), QStringLiteral("zoom_in"));
    ken_burns_combo->addItem(QStringLiteral("ゆっくりズームアウト"), QStringLiteral("zoom_out"));
    ken_burns_combo->addItem(QStringLiteral("左から右へパン"), QStringLiteral("pan_right"));
    ken_burns_combo->addItem(QStringLiteral("右から左へパン"), QStringLiteral("pan_left"));
    apply_ken_burns_button = push_button(group, QStringLiteral("apply_ken_burns_button"), QStringLiteral("プリセットを適用"));
    apply_ken_burns_button->setToolTip(
        QStringLiteral("画像クリップを選択して適用します。プレビュー／タイムラインの右クリックからも選べます。"));
    clear_ken_burns_button = push_button(group, QStringLiteral("clear_ken_burns_button"), QStringLiteral("モーションを解除"));
    layout->addWidget(ken_burns_combo, 1);
    layout->addWidget(apply_ken_burns_button);
    layout->addWidget(clear_ken_burns_button);
    add_inspector_section(QStringLiteral("ken_burns"), group);
}

// Five sliders with the same range are made from one table, so adding an adjustment means adding a
// row here and two members for it to fill.
void InspectorPage::build_color() {
    auto [group, form] = form_group(QStringLiteral("カラー調整"));
    // The last two fields are addresses of the page's members. Through them the loop can store the
    // new slider and label in the right member without a branch for each adjustment.
    const struct {
        const char *caption;
        const char *key;
        const char *tooltip;
        QPointer<ui::QSlider> *slider;
        QPointer<ui::QLabel> *label;
    } rows[] = {
        {"明るさ", "brightness", "暗くする／明るくする。GPUプレビューとFFmpeg書き出しへ反映します。", &color_brightness_slider,
         &color_brightness_label},
        {"コントラスト", "contrast", "明暗差を弱くする／強くする。", &color_contrast_slider, &color_contrast_label},
        {"彩度", "saturation", "色を薄くする／鮮やかにする。-100でモノクロになります。", &color_saturation_slider,
         &color_saturation_label},
        {"色温度  青 ↔ 橙", "temperature", "左で青っぽく、右でオレンジっぽく補正します。", &color_temperature_slider,
         &color_temperature_label},
        {"色かぶり  緑 ↔ 紫", "tint", "左で緑寄り、右で紫寄りに補正します。", &color_tint_slider, &color_tint_label}};
    for (const auto &r : rows) {
        const QString key = QString::fromLatin1(r.key);
        // Object names are put together from the key, so "brightness" gives
        // color_brightness_slider and color_brightness_label, the same as the member names.
        // Changing a key therefore changes what control() must be asked for. The range runs from
        // -100 to 100 with the neutral value 0 in the middle.
        SliderRow made = slider_row(group, QStringLiteral("color_") + key + QStringLiteral("_slider"),
                                    QStringLiteral("color_") + key + QStringLiteral("_label"), -100, 100, 0, 10,
                                    QStringLiteral("0"), 40);
        made.slider->setToolTip(QString::fromUtf8(r.tooltip));
        *r.slider = made.slider;
        *r.label = made.label;
        ui::QLabel *label = made.label;
        // The label is both the target and the context object of the connection, so Qt drops the
        // connection when the label is destroyed and the captured pointer is not used after that.
        connect(made.slider, &::QSlider::valueChanged, label, [label](int value) { label->setRawText(signed_value_label(value)); });
        form->addRow(QString::fromUtf8(r.caption), made.row);
    }
    reset_color_adjustments_button =
        push_button(group, QStringLiteral("reset_color_adjustments_button"), QStringLiteral("カラー調整をリセット"));
    form->addRow(reset_color_adjustments_button);
    color_adjustment_license_note = muted_note(group);
    color_adjustment_license_note->setObjectName(QStringLiteral("color_adjustment_license_note"));
    form->addRow(color_adjustment_license_note);
    add_inspector_section(QStringLiteral("color"), group);
}

// Uses the same table approach as build_color, with a starting value per slider since the three do
// not share a neutral position.
void InspectorPage::build_chroma() {
    auto [group, form] = form_group(QStringLiteral("クロマキー"));
    chroma_key_checkbox = named_widget(new ui::QCheckBox(QStringLiteral("クロマキーを有効"), group),
                                       QStringLiteral("chroma_key_checkbox"));
    chroma_key_preset_combo = named_widget(new WheelSafeComboBox(group), QStringLiteral("chroma_key_preset_combo"));
    // Qt selects the first item added to an empty combo box, so the page starts on green, in line
    // with the key colour button below. Reordering the items would break that match.
    chroma_key_preset_combo->addItem(QStringLiteral("グリーン"), QStringLiteral("green"));
    chroma_key_preset_combo->addItem(QStringLiteral("ブルー"), QStringLiteral("blue"));
    chroma_key_preset_combo->addItem(QStringLiteral("カスタム"), QStringLiteral("custom"));
    chroma_key_color_button = push_button(group, QStringLiteral("chroma_key_color_button"), QStringLiteral("キー色：#00ff00"));
    chroma_key_color_button->setStyleSheet(QStringLiteral("background:#00ff00; color:#000000;"));
    // The colour is held three times: in the caption, in the style sheet and in this property.
    // Code that changes the key colour has to update all three; the property is the one that can
    // be read back without parsing text.
    chroma_key_color_button->setProperty("chromaColor", QStringLiteral("#00ff00"));
    form->addRow(chroma_key_checkbox);
    form->addRow(QStringLiteral("キー色プリセット"), chroma_key_preset_combo);
    form->addRow(QStringLiteral("キー色"), chroma_key_color_button);
    const struct {
        const char *caption;
        const char *key;
        int value;
        const char *tooltip;
        QPointer<ui::QSlider> *slider;
        QPointer<ui::QLabel> *label;
    } rows[] = {
        {"類似度", "similarity", 40, "キー色として除去する色の範囲です。上げるほど広い色が透明になります。",
         &chroma_similarity_slider, &chroma_similarity_label},
        {"滑らかさ", "smoothness", 8, "境界を滑らかにします。上げすぎると被写体の輪郭も半透明になります。",
         &chroma_smoothness_slider, &chroma_smoothness_label},
        {"色かぶり除去", "spill", 10, "輪郭に残る緑・青の色かぶりを抑えます。", &chroma_spill_slider, &chroma_spill_label}};
    for (const auto &r : rows) {
        const QString key = QString::fromLatin1(r.key);
        // The starting text comes from the same formatter that the connection uses below, so a
        // label looks the same before and after the slider is first moved.
        SliderRow made = slider_row(group, QStringLiteral("chroma_") + key + QStringLiteral("_slider"),
                                    QStringLiteral("chroma_") + key + QStringLiteral("_label"), 0, 100, r.value, 10,
                                    opacity_label(r.value), 48);
        made.slider->setToolTip(QString::fromUtf8(r.tooltip));
        *r.slider = made.slider;
        *r.label = made.label;
        ui::QLabel *label = made.label;
        connect(made.slider, &::QSlider::valueChanged, label, [label](int value) { label->setRawText(opacity_label(value)); });
        form->addRow(QString::fromUtf8(r.caption), made.row);
    }
    reset_chroma_key_button = push_button(group, QStringLiteral("reset_chroma_key_button"), QStringLiteral("クロマキーをリセット"));
    form->addRow(reset_chroma_key_button);
    add_inspector_section(QStringLiteral("chroma"), group);
}

// A checkbox and one strength slider. The licence note is created blank and keeps its own row in
// the form, so text set later does not require the rows to be rebuilt.
void InspectorPage::build_background_blur() {
    auto [group, form] = form_group(QStringLiteral("背景ぼかし埋め"));
    background_blur_checkbox =
        named_widget(new ui::QCheckBox(QStringLiteral("同じ素材を背面へ拡大し、ぼかしてキャンバスを埋める"), group),
                     QStringLiteral("background_blur_checkbox"));
    background_blur_checkbox->setToolTip(
        QStringLiteral("縦動画や縦長画像の左右帯を、同じ素材の拡大・中央クロップ・ぼかしで埋めます。"));
    // The number 55 is passed twice, as the slider's value and as the label's text. Both must be
    // changed together, because nothing refreshes the label until the slider moves.
    SliderRow made = slider_row(group, QStringLiteral("background_blur_strength_slider"),
                                QStringLiteral("background_blur_strength_label"), 0, 100, 55, 10, opacity_label(55), 48);
    background_blur_strength_slider = made.slider;
    background_blur_strength_label = made.label;
    ui::QLabel *label = made.label;
    connect(made.slider, &::QSlider::valueChanged, label, [label](int value) { label->setRawText(opacity_label(value)); });
    background_blur_license_note = muted_note(group);
    background_blur_license_note->setObjectName(QStringLiteral("background_blur_license_note"));
    form->addRow(background_blur_checkbox);
    form->addRow(QStringLiteral("ぼかし強度"), made.row);
    form->addRow(background_blur_license_note);
    add_inspector_section(QStringLiteral("background_blur"), group);
}

// The opacity and blur sliders are written out one by one instead of in a table, because their
// ranges and formatters differ: one shows an opacity text, the other a pixel count.
void InspectorPage::build_drop_shadow() {
    auto [group, form] = form_group(QStringLiteral("ドロップシャドウ"));
    drop_shadow_checkbox = named_widget(new ui::QCheckBox(QStringLiteral("黒い影を追加"), group),
                                        QStringLiteral("drop_shadow_checkbox"));
    drop_shadow_checkbox->setToolTip(
        QStringLiteral("クリップの輪郭へ黒い影を追加します。プレビューとFFmpeg書き出しの両方へ反映します。"));
    SliderRow opacity = slider_row(group, QStringLiteral("drop_shadow_opacity_slider"),
                                   QStringLiteral("drop_shadow_opacity_label"), 0, 100, 50, 8, opacity_label(50), 52);
    // Blur goes from 0 to 64 pixels with a page step of 8, so eight page steps cross the whole
    // range. The text starts as the value 12 with the pixel suffix, as the connection below would
    // write it.
    SliderRow blur = slider_row(group, QStringLiteral("drop_shadow_blur_slider"), QStringLiteral("drop_shadow_blur_label"),
                                0, 64, 12, 8, value_with_suffix(12, QStringLiteral(" px")), 52);
    drop_shadow_opacity_slider = opacity.slider;
    drop_shadow_opacity_label = opacity.label;
    drop_shadow_blur_slider = blur.slider;
    drop_shadow_blur_label = blur.label;
    // Plain local copies are made because a lambda can capture a local variable but not a struct
    // member such as opacity.label by its name.
    ui::QLabel *opacity_value = opacity.label;
    ui::QLabel *blur_value = blur.label;
    connect(opacity.slider, &::QSlider::valueChanged, opacity_value,
            [opacity_value](int value) { opacity_value->setRawText(opacity_label(value)); });
    connect(blur.slider, &::QSlider::valueChanged, blur_value,
            [blur_value](int value) { blur_value->setRawText(value_with_suffix(value, QStringLiteral(" px"))); });
    // Offsets are signed, so the shadow can fall to either side on both axes; 0 on both puts it
    // directly behind the clip.
    drop_shadow_offset_x_spin = int_spin(group, QStringLiteral("drop_shadow_offset_x_spin"), -500, 500, 8, QStringLiteral(" px"));
    drop_shadow_offset_y_spin = int_spin(group, QStringLiteral("drop_shadow_offset_y_spin"), -500, 500, 8, QStringLiteral(" px"));
    auto [offsets, offsets_layout] = row(group);
    offsets_layout->addWidget(new ui::QLabel(QStringLiteral("X"), offsets));
    offsets_layout->addWidget(drop_shadow_offset_x_spin);
    offsets_layout->addWidget(new ui::QLabel(QStringLiteral("Y"), offsets));
    offsets_layout->addWidget(drop_shadow_offset_y_spin);
    reset_drop_shadow_button =
        push_button(group, QStringLiteral("reset_drop_shadow_button"), QStringLiteral("ドロップシャドウをリセット"));
    drop_shadow_license_note = muted_note(group);
    drop_shadow_license_note->setObjectName(QStringLiteral("drop_shadow_license_note"));
    form->addRow(drop_shadow_checkbox);
    form->addRow(QStringLiteral("不透明度"), opacity.row);
    form->addRow(QStringLiteral("ぼかし"), blur.row);
    form->addRow(QStringLiteral("オフセット"), offsets);
    form->addRow(reset_drop_shadow_button);
    form->addRow(drop_shadow_license_note);
    add_inspector_section(QStringLiteral("drop_shadow"), group);
}

// The choices come from DEINTERLACE_MODES and not from literals here, so the labels and keys are
// defined in one place.
void InspectorPage::build_deinterlace() {
    auto [group, form] = form_group(QStringLiteral("インターレース解除"));
    deinterlace_combo = named_widget(new WheelSafeComboBox(group), QStringLiteral("deinterlace_combo"));
    deinterlace_combo->setToolTip(QStringLiteral(
        "自動判定はフィールド順をFFmpegへ自動判定させます。縞が残る場合のみフィールド順を明示してください。"));
    // The pair unpacks as label first, then key, which is already the argument order of addItem.
    // The key becomes the item data.
    for (const auto &[label, mode] : DEINTERLACE_MODES()) deinterlace_combo->addItem(label, mode);
    deinterlace_combo->setCurrentIndex(0);
    form->addRow(QStringLiteral("方式"), deinterlace_combo);
    add_inspector_section(QStringLiteral("deinterlace"), group);
}

// Crop amounts are entered per edge in pixels of the source material, as the row captions state,
// and not in canvas pixels. The fixed upper limit of 10000 does not depend on the clip, so these
// fields alone do not guarantee that something of the picture remains.
void InspectorPage::build_crop() {
    auto [group, form] = form_group(QStringLiteral("クロップ"));
    crop_left_spin = int_spin(group, QStringLiteral("crop_left_spin"), 0, 10000);
    crop_top_spin = int_spin(group, QStringLiteral("crop_top_spin"), 0, 10000);
    crop_right_spin = int_spin(group, QStringLiteral("crop_right_spin"), 0, 10000);
    crop_bottom_spin = int_spin(group, QStringLiteral("crop_bottom_spin"), 0, 10000);
    reset_crop_button = push_button(group, QStringLiteral("reset_crop_button"), QStringLiteral("クロップをリセット"));
    crop_left_scrub_label = scrub_label(QStringLiteral("crop_left_scrub_label"), QStringLiteral("左"), crop_left_spin, 1.0, group);
    crop_right_scrub_label = scrub_label(QStringLiteral("crop_right_scrub_label"), QStringLiteral("右"), crop_right_spin, 1.0, group);
    crop_top_scrub_label = scrub_label(QStringLiteral("crop_top_scrub_label"), QStringLiteral("上"), crop_top_spin, 1.0, group);
    crop_bottom_scrub_label = scrub_label(QStringLiteral("crop_bottom_scrub_label"), QStringLiteral("下"), crop_bottom_spin, 1.0, group);
    ScrubbableValueLabel *left = crop_left_scrub_label, *right = crop_right_scrub_label,
                         *top = crop_top_scrub_label, *bottom = crop_bottom_scrub_label;
    // Opposite edges share a row: left with right, top with bottom. The scrub label list in the
    // constructor uses this order too, left, right, top, bottom, which differs from the order in
    // which the spin boxes are created above.
    auto [lr, lr_layout] = row(group);
    lr_layout->addWidget(left);
    lr_layout->addWidget(crop_left_spin);
    lr_layout->addWidget(right);
    lr_layout->addWidget(crop_right_spin);
    auto [tb, tb_layout] = row(group);
    tb_layout->addWidget(top);
    tb_layout->addWidget(crop_top_spin);
    tb_layout->addWidget(bottom);
    tb_layout->addWidget(crop_bottom_spin);
    form->addRow(QStringLiteral("左右（元素材px）"), lr);
    form->addRow(QStringLiteral("上下（元素材px）"), tb);
    form->addRow(reset_crop_button);
    auto *hint = new ui::QLabel(
        QStringLiteral("素材を右クリック→クロップで、プレビュー上の黄枠をドラッグできます。Enter／ダブルクリックで確定、Escでキャンセル。"),
        group);
    // Without word wrap the long sentence would ask for its full width on one line and push the
    // form far beyond the panel.
    hint->setWordWrap(true);
    auto *note = new ui::QLabel(QStringLiteral("数値入力も引き続き使用できます。クロップは素材全体の拡大率を変更しません。"), group);
    note->setWordWrap(true);
    form->addRow(hint);
    form->addRow(note);
    add_inspector_section(QStringLiteral("crop"), group);
}

// This section also holds the picture fades, so its content is not limited to sound. Code that
// hides it for a clip without audio would hide the visual fade fields as well.
void InspectorPage::build_audio() {
    auto [group, form] = form_group(QStringLiteral("音声・フェード"));
    audio_enabled_checkbox = named_widget(new ui::QCheckBox(QStringLiteral("このクリップの音声を使用"), group),
                                          QStringLiteral("audio_enabled_checkbox"));
    audio_stream_combo = named_widget(new WheelSafeComboBox(group), QStringLiteral("audio_stream_combo"));
    // The range is attenuation only: 0 dB leaves the source level as it is and -60 dB is an
    // amplitude factor of 10^(-60/20) = 0.001. The lowest value is very quiet but not silent,
    // which is why muting is done with the checkbox above.
    audio_volume_spin = dec_spin(group, QStringLiteral("audio_volume_spin"), -60.0, 0.0, 0.5, 1, 0.0, QStringLiteral(" dB"));
    audio_volume_spin->setToolTip(QStringLiteral(
        "0 dBが元素材の音量です。-60～0 dB。完全消音は「このクリップの音声を使用」のチェックを外してください。"));
    apply_audio_volume_selected_button = push_button(group, QStringLiteral("apply_audio_volume_selected_button"),
                                                     QStringLiteral("選択クリップへ音量を一括適用"));
    apply_audio_volume_selected_button->setToolTip(
        QStringLiteral("選択中の音声クリップへ一定音量を適用します。既存の音量キーフレームは解除されます。"));
    // Starts with no rows and two columns, time and volume. The number of columns must match the
    // header labels set on the next line.
    audio_keyframe_table = named_widget(new ui::QTableWidget(0, 2, group), QStringLiteral("audio_keyframe_table"));
    audio_keyframe_table->setHorizontalHeaderLabels({QStringLiteral("時刻"), QStringLiteral("音量")});
    audio_keyframe_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    audio_keyframe_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells are read-only, so the table just displays keyframes and supports selecting them.
    // Together with selection by whole rows, this makes a selected keyframe the same thing as a
    // selected row.
    audio_keyframe_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    audio_keyframe_table->setMaximumHeight(150);
    add_audio_keyframe_button = push_button(group, QStringLiteral("add_audio_keyframe_button"),
                                            QStringLiteral("現在位置に音量キーフレーム追加／更新"));
    delete_audio_keyframe_button = push_button(group, QStringLiteral("delete_audio_keyframe_button"),
                                               QStringLiteral("選択した音量キーフレームを削除"));
    // The four fades share limits and precision through this lambda and differ in name and
    // tooltip. A length of 0 seconds is the starting value, and the upper limit of 30 seconds is
    // fixed, without regard to the clip's length.
    const auto fade_spin = [group = group](const QString &name, const QString &tooltip) {
        auto *spin = dec_spin(group, name, 0.0, 30.0, 1.0, 2, 0.0, QStringLiteral(" 秒"));
        spin->setToolTip(tooltip);
        return spin;
    };
    audio_fade_in_spin = fade_spin(QStringLiteral("audio_fade_in_spin"),
                                   QStringLiteral("クリップ開始から指定秒数をかけて無音から設定音量へ変化します。プレビューと書き出しに反映されます。"));
    audio_fade_out_spin = fade_spin(QStringLiteral("audio_fade_out_spin"),
                                    QStringLiteral("クリップ終了前の指定秒数をかけて設定音量から無音へ変化します。プレビューと書き出しに反映されます。"));
    visual_fade_in_spin = fade_spin(QStringLiteral("visual_fade_in_spin"),
                                    QStringLiteral("クリップ開始から指定秒数をかけて透明から通常表示へ変化します。プレビューと書き出しに反映されます。"));
    visual_fade_out_spin = fade_spin(QStringLiteral("visual_fade_out_spin"),
                                     QStringLiteral("クリップ終了前の指定秒数をかけて通常表示から透明へ変化します。プレビューと書き出しに反映されます。"));
    // The sensitivity values are much smaller than the 1.0 used for pixel fields, in keeping with
    // the narrow ranges here: 60 dB for volume and 30 seconds for a fade.
    audio_volume_scrub_label = scrub_label(QStringLiteral("audio_volume_scrub_label"), QStringLiteral("音量"), audio_volume_spin, 0.05, group);
    audio_fade_in_scrub_label = scrub_label(QStringLiteral("audio_fade_in_scrub_label"), QStringLiteral("音声フェードイン"), audio_fade_in_spin, 0.02, group);
    audio_fade_out_scrub_label = scrub_label(QStringLiteral("audio_fade_out_scrub_label"), QStringLiteral("音声フェードアウト"), audio_fade_out_spin, 0.02, group);
    visual_fade_in_scrub_label = scrub_label(QStringLiteral("visual_fade_in_scrub_label"), QStringLiteral("映像フェードイン"), visual_fade_in_spin, 0.02, group);
    visual_fade_out_scrub_label = scrub_label(QStringLiteral("visual_fade_out_scrub_label"), QStringLiteral("映像フェードアウト"), visual_fade_out_spin, 0.02, group);
    form->addRow(audio_enabled_checkbox);
    form->addRow(QStringLiteral("音声ストリーム"), audio_stream_combo);
    form->addRow(audio_volume_scrub_label, audio_volume_spin);
    form->addRow(apply_audio_volume_selected_button);
    form->addRow(QStringLiteral("音量キーフレーム"), audio_keyframe_table);
    // Adding and deleting sit side by side below the table, in one row without a caption that
    // spans the form.
    auto [buttons, buttons_layout] = row(group);
    buttons_layout->addWidget(add_audio_keyframe_button);
    buttons_layout->addWidget(delete_audio_keyframe_button);
    form->addRow(buttons);
    auto *hint = new ui::QLabel(
        QStringLiteral("タイムラインの緑線を上下ドラッグして音量を調整できます。緑のひし形が音量キーフレームです。"), group);
    hint->setWordWrap(true);
    form->addRow(hint);
    form->addRow(audio_fade_in_scrub_label, audio_fade_in_spin);
    form->addRow(audio_fade_out_scrub_label, audio_fade_out_spin);
    form->addRow(visual_fade_in_scrub_label, visual_fade_in_spin);
    form->addRow(visual_fade_out_scrub_label, visual_fade_out_spin);
    add_inspector_section(QStringLiteral("audio"), group);
}

// Creates two groups that are not sections and are not shown. Their controls still hold values,
// and as children of the page they remain reachable through control(), has_typed_edits and the
// form pass in normalise_rows.
void InspectorPage::build_hidden_groups() {
    // Transition: a sequence setting that saving and export read.
    auto [transition, transition_form] = form_group(QStringLiteral("トランジション"));
    // No section or layout takes this group over, so the page is made its parent explicitly.
    // Without a parent it would be a separate top-level window that Qt does not delete with the
    // page.
    transition->setParent(this);
    hidden_transition_group = transition;
    transition_combo = named_widget(new WheelSafeComboBox(transition), QStringLiteral("transition_combo"));
    // These items carry no data key, so an entry is identified by its position or its text.
    // Reordering or rewording them affects any code that reads the choice.
    for (const char *item : {"なし", "クロスディゾルブ", "暗転", "左ワイプ", "右ワイプ"})
        transition_combo->addItem(QString::fromUtf8(item));
    transition_combo->setToolTip(QStringLiteral("キュー内の複数区間のつなぎ目へ適用します。"));
    transition_duration_spin = dec_spin(transition, QStringLiteral("transition_duration_spin"), 0.05, 5.0, 0.05, 2, 0.5,
                                        QStringLiteral(" 秒"));
    transition_duration_spin->setToolTip(QStringLiteral("各つなぎ目で使う時間です。短い区間では自動調整します。"));
    transition_form->addRow(QStringLiteral("カット間"), transition_combo);
    transition_form->addRow(QStringLiteral("時間"), transition_duration_spin);
    transition_form->addRow(
        muted_note(transition, QStringLiteral("出力設定ではなく、編集シーケンスに属するつなぎ効果として管理します。")));
    // Hiding is explicit because a child widget is shown together with its parent by default.
    // Outside any layout, the group would then appear over the top of the page.
    transition->hide();

    // Text: mirrors the selected text clip for the apply step.
    auto [text, text_form] = form_group(QStringLiteral("テキスト"));
    text->setParent(this);
    hidden_effect_text_group = text;
    text_edit = named_widget(new ui::QPlainTextEdit(text), QStringLiteral("text_edit"));
    text_edit->setMaximumHeight(100);
    apply_text_button = push_button(text, QStringLiteral("apply_text_button"), QStringLiteral("テキストを反映"));
    font_family_combo = named_widget(new WheelSafeComboBox(text), QStringLiteral("font_family_combo"));
    // An editable combo box accepts a family name that is not in the list. It contains a line edit
    // of its own, which has_typed_edits also examines.
    font_family_combo->setEditable(true);
    QStringList families = QFontDatabase::families();
    families.removeDuplicates();
    // Case-folded comparison puts names in the order a reader expects, so "arial" comes before
    // "Courier" despite its lower-case letter. The sort is stable, so names that differ just in
    // case keep the order in which Qt reported them.
    std::stable_sort(families.begin(), families.end(), [](const QString &a, const QString &b) {
        return a.toCaseFolded() < b.toCaseFolded();
    });
    // Font families are names and not interface text, so they are added through the raw variant,
    // as are the numeric sizes below.
    font_family_combo->addRawItems(families);
    // This has to follow the filling of the list, because adding the first items makes Qt select
    // one and would replace the text. As the box is editable, the default family is shown even
    // when it is not among the installed ones.
    font_family_combo->setCurrentText(canvas::default_text_family());
    font_size_spin = int_spin(text, QStringLiteral("font_size_spin"), 8, 500, 48);
    font_size_preset_combo = named_widget(new WheelSafeComboBox(text), QStringLiteral("font_size_preset_combo"));
    // The first entry is a heading without item data, so the box does not claim a size at the
    // start. It shifts the presets by one: index 1 is 12, the first size in FONT_SIZE_PRESETS.
    // Code reacting to a choice must expect an entry with no number.
    font_size_preset_combo->addItem(QStringLiteral("基本サイズ"));
    for (int size : FONT_SIZE_PRESETS()) font_size_preset_combo->addRawItem(QString::number(size), size);
    font_color_button = push_button(text, QStringLiteral("font_color_button"), QStringLiteral("文字色：#ffffff"));
    text_background_color_button =
        push_button(text, QStringLiteral("text_background_color_button"), QStringLiteral("背景色：#000000"));
    // Slider and label are created individually here, since slider_row would put them in a row of
    // their own, while these two share bg_row with the colour button.
    text_background_opacity_slider =
        named_widget(new ui::QSlider(Qt::Horizontal, text), QStringLiteral("text_background_opacity_slider"));
    text_background_opacity_slider->setRange(0, 100);
    text_background_opacity_slider->setSingleStep(1);
    text_background_opacity_slider->setPageStep(10);
    text_background_opacity_label = named_widget(new ui::QLabel(text), QStringLiteral("text_background_opacity_label"));
    // A new QSlider stands at 0, so the label is given the text for 0 to agree with it.
    text_background_opacity_label->setRawText(opacity_label(0));
    text_background_opacity_label->setMinimumWidth(48);
    text_alignment_combo = named_widget(new WheelSafeComboBox(text), QStringLiteral("text_alignment_combo"));
    text_alignment_combo->addItem(QStringLiteral("左揃え"), QStringLiteral("left"));
    text_alignment_combo->addItem(QStringLiteral("中央揃え"), QStringLiteral("center"));
    text_alignment_combo->addItem(QStringLiteral("右揃え"), QStringLiteral("right"));
    text_vertical_alignment_combo = named_widget(new WheelSafeComboBox(text), QStringLiteral("text_vertical_alignment_combo"));
    text_vertical_alignment_combo->addItem(QStringLiteral("上揃え"), QStringLiteral("top"));
    // The key "center" appears in both alignment boxes, so a key is meaningful just together with
    // the box it came from.
    text_vertical_alignment_combo->addItem(QStringLiteral("中央揃え"), QStringLiteral("center"));
    text_vertical_alignment_combo->addItem(QStringLiteral("下揃え"), QStringLiteral("bottom"));
    text_form->addRow(QStringLiteral("内容"), text_edit);
    text_form->addRow(apply_text_button);
    text_form->addRow(QStringLiteral("フォント"), font_family_combo);
    auto [size_row, size_layout] = row(text);
    size_layout->addWidget(font_size_spin);
    size_layout->addWidget(font_size_preset_combo);
    text_form->addRow(QStringLiteral("文字サイズ"), size_row);
    text_form->addRow(QStringLiteral("文字色"), font_color_button);
    auto [bg_row, bg_layout] = row(text);
    bg_layout->addWidget(text_background_color_button);
    bg_layout->addWidget(text_background_opacity_slider, 1);
    bg_layout->addWidget(text_background_opacity_label);
    text_form->addRow(QStringLiteral("背景色・透過"), bg_row);
    text_form->addRow(QStringLiteral("左右揃え"), text_alignment_combo);
    text_form->addRow(QStringLiteral("上下揃え"), text_vertical_alignment_combo);
    text->hide();
}

// Runs after the constructor has filled the other scrub groups, so it registers its own at the
// end, once both of its labels exist.
void InspectorPage::build_shape() {
    auto [group, form] = form_group(QStringLiteral("図形"));
    shape_type_combo = named_widget(new WheelSafeComboBox(group), QStringLiteral("shape_type_combo"));
    // The pairs in SHAPE_TYPE_LABELS are key first and label second, the reverse of
    // DEINTERLACE_MODES. The names are therefore swapped in the call so that the label is shown
    // and the key is stored as item data.
    for (const auto &[key, label] : canvas::SHAPE_TYPE_LABELS) shape_type_combo->addItem(label, key);
    shape_fill_enabled_checkbox = named_widget(new ui::QCheckBox(QStringLiteral("塗りを使用"), group),
                                               QStringLiteral("shape_fill_enabled_checkbox"));
    shape_fill_color_button = push_button(group, QStringLiteral("shape_fill_color_button"), QStringLiteral("塗り：#3b82f6"));
    shape_stroke_enabled_checkbox = named_widget(new ui::QCheckBox(QStringLiteral("線を使用"), group),
                                                 QStringLiteral("shape_stroke_enabled_checkbox"));
    shape_stroke_color_button = push_button(group, QStringLiteral("shape_stroke_color_button"), QStringLiteral("線：#ffffff"));
    // The smallest width is 0.5, not 0, so a shape without an outline is expressed by the stroke
    // checkbox and not by this field.
    shape_stroke_width_spin = dec_spin(group, QStringLiteral("shape_stroke_width_spin"), 0.5, 200.0, 0.5, 1, 0.5, QStringLiteral(" px"));
    shape_corner_radius_spin = dec_spin(group, QStringLiteral("shape_corner_radius_spin"), 0.0, 50.0, 1.0, 1, 0.0, QStringLiteral(" %"));
    shape_stroke_width_scrub_label = scrub_label(QStringLiteral("shape_stroke_width_scrub_label"), QStringLiteral("線幅"),
                                                 shape_stroke_width_spin, 0.25, group);
    shape_corner_radius_scrub_label = scrub_label(QStringLiteral("shape_corner_radius_scrub_label"), QStringLiteral("角丸"),
                                                  shape_corner_radius_spin, 0.2, group);
    form->addRow(QStringLiteral("種類"), shape_type_combo);
    // Fill and stroke each pair a checkbox with a colour button. The button has the stretch
    // factor, so it takes the remaining width and the checkbox keeps its natural size.
    auto [fill, fill_layout] = row(group, 6);
    fill_layout->addWidget(shape_fill_enabled_checkbox);
    fill_layout->addWidget(shape_fill_color_button, 1);
    auto [stroke, stroke_layout] = row(group, 6);
    stroke_layout->addWidget(shape_stroke_enabled_checkbox);
    stroke_layout->addWidget(shape_stroke_color_button, 1);
    form->addRow(QStringLiteral("塗り"), fill);
    form->addRow(QStringLiteral("線"), stroke);
    form->addRow(shape_stroke_width_scrub_label, shape_stroke_width_spin);
    form->addRow(shape_corner_radius_scrub_label, shape_corner_radius_spin);
    effect_value_scrub_groups.insert(QStringLiteral("shape_style"), {shape_stroke_width_scrub_label,
                                                                shape_corner_radius_scrub_label});
    add_inspector_section(QStringLiteral("shape"), group);
}

// Offers just the colour itself. The wrapped note tells the user that position, size, opacity,
// keyframes and fades of a matte are edited in the same sections as for other picture layers.
void InspectorPage::build_color_matte() {
    auto [group, form] = form_group(QStringLiteral("カラーマット"));
    color_matte_button = push_button(group, QStringLiteral("color_matte_button"), QStringLiteral("色：#000000"));
    form->addRow(QStringLiteral("マット色"), color_matte_button);
    auto *note = new ui::QLabel(QStringLiteral("カラーマットは通常の映像レイヤーと同様に、移動・サイズ変更・不透明度・キーフレーム・映像フェードを使用できます。"),
                                group);
    note->setWordWrap(true);
    form->addRow(note);
    add_inspector_section(QStringLiteral("color_matte"), group);
}

// The table fills the width of the group, so a simple column layout is used here and not a
// captioned form.
void InspectorPage::build_keyframes() {
    auto *group = new ui::QGroupBox(QStringLiteral("変形キーフレーム"));
    auto *column = new QVBoxLayout(group);
    // Eight columns are reserved, and the header list below must have eight entries to match.
    // Adding an animated property means changing the count, the headers and the code that fills
    // the rows together.
    keyframe_table = named_widget(new ui::QTableWidget(0, 8, group), QStringLiteral("keyframe_table"));
    keyframe_table->setHorizontalHeaderLabels({QStringLiteral("時刻"), QStringLiteral("X"), QStringLiteral("Y"),
                                               QStringLiteral("W"), QStringLiteral("H"), QStringLiteral("回転"),
                                               QStringLiteral("不透明度"), QString()});
    keyframe_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    keyframe_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    keyframe_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    add_keyframe_button = push_button(group, QStringLiteral("add_keyframe_button"), QStringLiteral("現在位置に追加／更新"));
    delete_keyframe_button = push_button(group, QStringLiteral("delete_keyframe_button"), QStringLiteral("削除"));
    auto [buttons, buttons_layout] = row(group);
    buttons_layout->addWidget(add_keyframe_button);
    buttons_layout->addWidget(delete_keyframe_button);
    // The trailing stretch keeps both buttons at the left at their natural width, unlike the
    // volume keyframe row, where they share the full width.
    buttons_layout->addStretch(1);
    column->addWidget(keyframe_table);
    column->addWidget(buttons);
    add_inspector_section(QStringLiteral("keyframes"), group);
}

// Removes the listed sections from the layout and appends them again in display order. With a bar
// and sections A, B, C and the order C, A, the result is bar, B, C, A: a section missing from the
// list keeps its place ahead of the others. Keys without a section are skipped. Taking a widget
// out of a layout neither deletes it nor changes its parent.
void InspectorPage::reorder_sections() {
    for (const QString &key : INSPECTOR_DISPLAY_ORDER())
        if (sections.contains(key)) page_layout->removeWidget(sections.at(key));
    for (const QString &key : INSPECTOR_DISPLAY_ORDER())
        if (sections.contains(key)) page_layout->addWidget(sections.at(key));
}

// Gives row containers and form layouts one common look, so that the builders need not repeat it.
// Rows are recognised by their traits and not by a list, which means a new helper row is covered
// without further work as long as it is unnamed and has a layout.
void InspectorPage::normalise_rows() {
    for (::QWidget *widget : findChildren<::QWidget *>()) {
        // Exactly the plain widget class: sections, boxes, buttons and
        // labels are subclasses and keep their own look.
        if (qstrcmp(widget->metaObject()->className(), "QWidget") != 0) continue;
        // A subclass declared without Q_OBJECT reports its base class name, so a section could
        // pass the name test above; the cast rules that out. Containers without a layout have no
        // margins to set. Named containers are treated as individually styled, which is how the
        // two bars at the top keep their own margins.
        if (dynamic_cast<InspectorSection *>(widget) || !widget->layout() || !widget->objectName().isEmpty()) continue;
        // The dynamic property marks the widget as a row, so a style sheet can select it without
        // needing an object name, which would exclude it from this pass.
        widget->setProperty("rightPanelRow", true);
        widget->setMinimumWidth(0);
        // Rows may become narrower than the sum of their controls' hints, so a single crowded row
        // does not set the minimum width of the panel.
        widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        widget->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // Qt's defaults for these settings depend on the platform style, so they are stated here to
    // give the same form on each system. The search also reaches the forms in the hidden groups.
    for (::QFormLayout *form : findChildren<::QFormLayout *>()) {
        form->setFieldGrowthPolicy(::QFormLayout::AllNonFixedFieldsGrow);
        // A field moves below its caption when the two do not fit side by side, which keeps long
        // translated captions readable in a narrow panel.
        form->setRowWrapPolicy(::QFormLayout::WrapLongRows);
        form->setFormAlignment(Qt::AlignTop | Qt::AlignLeft);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        form->setHorizontalSpacing(6);
    }
}

// Checks the descendants of root and throws at the first combo box or spin box that is not of the
// wheel-safe kind. It is meant for a complete widget tree, since controls added afterwards are not
// seen; root must not be null and is not itself checked. The search uses Qt's base classes, so a
// stock control is found as well as a derived one, and the cast then tells them apart.
void audit_wheel_safe_controls(const ::QWidget *root) {
    const auto combos = root->findChildren<::QComboBox *>();
    for (::QComboBox *combo : combos)
        if (!dynamic_cast<WheelSafeComboBox *>(combo))
            throw Error(QStringLiteral("All pull-down controls must use WheelSafeComboBox"));
    for (::QSpinBox *spin : root->findChildren<::QSpinBox *>())
        if (!dynamic_cast<WheelSafeSpinBox *>(spin))
            throw Error(QStringLiteral("All numeric controls must use click-first wheel-safe spin boxes"));
    // A separate loop is needed because QDoubleSpinBox is not derived from QSpinBox: both descend
    // from QAbstractSpinBox, so the previous search does not return decimal fields.
    for (::QDoubleSpinBox *spin : root->findChildren<::QDoubleSpinBox *>())
        if (!dynamic_cast<WheelSafeDoubleSpinBox *>(spin))
            throw Error(QStringLiteral("All numeric controls must use click-first wheel-safe spin boxes"));
}

}  // namespace velmora::inspector
