// The engine gates on the gated controls.  See gated_controls.h.
#include "engines/gated_controls.h"

#include "i18n/localization.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace velmora::engines {

namespace {

// Holds a control's own tooltip from its first gating on. Whether the property is set also tells
// set_gated_tooltip that the tooltip has been saved.
const char OWN_TOOLTIP_PROPERTY[] = "velmoraOwnToolTip";

// Searches the whole tree below `root` and gives null when no child has both this name and type T,
// so each caller has to cope with null.
template <typename T>
T *named(const QObject *root, const char *name) {
    return root->findChild<T *>(QString::fromLatin1(name));
}

// Children whose object names begin with `prefix`, in creation order.
QList<QWidget *> named_series(const QObject *root, const QString &prefix) {
    QList<QWidget *> out;
    // The match is by prefix alone: a new widget named, say, perspective_spin_hint would be gated
    // along with the spins.
    for (QWidget *widget : root->findChildren<QWidget *>())
        if (widget->objectName().startsWith(prefix)) out << widget;
    return out;
}

void set_raw_text(QLabel *label, const QString &text) {
    label->setProperty(RAW_TEXT_PROPERTY, true);
    label->setText(text);
}

// Sets an already translated tooltip; an empty text restores the
// control's own tooltip, remembered the first time it is gated.
void set_gated_tooltip(QWidget *widget, const QString &translated) {
    if (!widget) return;
    // Saved once only: on a later call the current tooltip may be a gate's text, and saving that
    // would lose the control's own. An empty own tooltip is stored as a valid value, so it counts
    // as saved too.
    if (!widget->property(OWN_TOOLTIP_PROPERTY).isValid()) widget->setProperty(OWN_TOOLTIP_PROPERTY, widget->toolTip());
    widget->setProperty(RAW_TOOLTIP_PROPERTY, true);
    widget->setToolTip(translated.isEmpty() ? widget->property(OWN_TOOLTIP_PROPERTY).toString() : translated);
}

}  // namespace

void apply_feature_gates(const QObject *root, const FeatureGates &gates, const Translate &translate) {
    // Passes the gate's tooltip on without looking at `available`; only an empty translated text
    // brings the controls' own tooltips back.
    const auto gate_group = [&](const FeatureGate &gate, std::initializer_list<const char *> names) {
        for (const char *name : names) set_gated_tooltip(named<QWidget>(root, name), translate(gate.tooltip));
    };
    gate_group(gates.color, {"color_brightness_slider", "color_contrast_slider", "color_saturation_slider"});
    gate_group(gates.blur, {"background_blur_checkbox", "background_blur_strength_slider"});
    gate_group(gates.shadow, {"drop_shadow_checkbox", "drop_shadow_opacity_slider", "drop_shadow_blur_slider",
                              "drop_shadow_offset_x_spin", "drop_shadow_offset_y_spin", "reset_drop_shadow_button"});
    // For perspective the note serves as the tooltip, and an open gate gives the empty text that
    // makes set_gated_tooltip restore.
    const QString perspective_tip = gates.perspective.available ? QString() : translate(gates.perspective.note);
    for (const char *name : {"perspective_checkbox", "perspective_reset_button", "perspective_top_button",
                             "perspective_bottom_button", "perspective_left_button", "perspective_right_button"})
        set_gated_tooltip(named<QWidget>(root, name), perspective_tip);
    for (QWidget *spin : named_series(root, QStringLiteral("perspective_spin"))) set_gated_tooltip(spin, perspective_tip);
    for (QWidget *label : named_series(root, QStringLiteral("perspective_scrub_label"))) {
        set_gated_tooltip(label, perspective_tip);
        // Of the perspective widgets only the scrub labels are enabled or disabled here; the
        // spins, buttons and checkbox keep their state.
        label->setEnabled(gates.perspective.available);
    }
    const std::pair<const char *, const FeatureGate *> notes[] = {{"color_adjustment_license_note", &gates.color},
                                                                  {"background_blur_license_note", &gates.blur},
                                                                  {"drop_shadow_license_note", &gates.shadow},
                                                                  {"perspective_license_note", &gates.perspective}};
    for (const auto &[name, gate] : notes) {
        auto *label = named<QLabel>(root, name);
        if (!label) continue;
        // The text is refreshed for an open gate too, although the label is then hidden.
        set_raw_text(label, gate_note_text(*gate, translate));
        label->setVisible(!gate->available);
    }
    if (auto *section = named<QWidget>(root, "perspective_section")) section->setVisible(gates.perspective_section_visible);
    // A QAction is not a widget, hence its own lookup type; its visibility and its enabled state
    // follow two separate flags.
    if (auto *action = named<QAction>(root, "perspective_reset_action")) {
        action->setVisible(gates.perspective_section_visible);
        action->setEnabled(gates.perspective_reset_enabled);
    }
}

void set_named_raw_text(const QObject *root, const char *name, const QString &text) {
    if (auto *label = named<QLabel>(root, name)) set_raw_text(label, text);
}

}  // namespace velmora::engines
