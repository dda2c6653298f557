#pragma once
// The sequence settings page of the settings panel: the user preset bar,
// the canvas size and colour, the frame rate, the timecode mode, the still
// display time, the preview audio sync accuracy, and the apply bar.  The
// main window adds the page to its settings panel and wires the staged
// widgets; the page's controller (sequence_settings_controller.h) owns the
// rules over time.
//
// The page owns its widgets, the staged canvas colour and whether the page
// differs from the applied settings.  It shows values and reads them back;
// it never applies anything and never touches the project.

#include "core/ordered_map.h"
#include "i18n/localized_qt.h"
#include "shell/sequence_settings.h"

#include <QColor>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>
#include <tuple>

namespace velmora {

class InspectorSection;
class WheelSafeComboBox;
class WheelSafeSpinBox;
class WheelSafeDoubleSpinBox;

namespace timeline {

class SequenceSettingsPage : public ui::QWidget {
    Q_OBJECT
public:
    // The page with every widget built, the still display time showing
    // `still_duration_ms`, nothing staged.
    explicit SequenceSettingsPage(int still_duration_ms, ::QWidget *parent = nullptr);

    // The rate and mode the page stages; `applied` stands in for a rate
    // label that is no preset.
    std::tuple<std::int64_t, std::int64_t, QString> staged_rate_and_mode(const SequenceSettingsValues &applied) const;
    // The staged accuracy key; "auto" for anything that is no key.
    QString selected_audio_sync_accuracy() const;
    // Enables "DF" only for rates that support it; a staged "DF" at another
    // rate becomes "NDF" without a change signal.  The mode kept.
    QString enforce_drop_frame(std::int64_t fps_num, std::int64_t fps_den, const QString &mode);

    // Shows the applied settings (no change signals), the staged colour
    // taken from them, and remembers them.  The pending state is left as it
    // is.
    void show_settings(const SequenceSettingsValues &applied);
    // Shows a preset's values in the staged widgets (no change signals).
    void show_preset_values(int width, int height, std::int64_t fps_num, std::int64_t fps_den, const QString &mode,
                            int still_duration_ms);
    // The apply button and the hint follow `pending`.
    void set_pending(bool pending);
    bool is_pending() const { return settings_pending; }
    void restyle_canvas_color_button(const QColor &colour);
    // The canvas preset combo chose `name`: free size only for "カスタム",
    // a preset's size into the spin boxes.
    void on_canvas_preset_changed(const QString &name);

    // The preset combo filled from the store's names (sorted without regard
    // to case), `selected` (or the current choice) chosen again when it is
    // still stored; the buttons follow.
    void refresh_preset_combo(const QStringList &sorted_names, const std::optional<QString> &selected_stored);
    void update_preset_buttons();
    // The chosen preset's name, normalised; empty when none is chosen.
    QString selected_preset_name() const;

    // The still display time shown, in whole milliseconds (normalised).
    int still_duration_ms() const;
    void set_still_duration_ms_silently(int ms);

    // The applied settings the page last showed: the window shows them anew
    // when the project's move away from them.
    SequenceSettingsValues shown_settings;
    // Whether the page differs from the applied settings.
    bool settings_pending = false;
    // The canvas colour the page stages (applied with the page).
    QColor pending_canvas_color{QStringLiteral("#000000")};

    OrderedMap<QString, QPointer<InspectorSection>> sequence_sections;
    QPointer<WheelSafeComboBox> sequence_user_preset_combo;
    QPointer<ui::QPushButton> sequence_user_preset_apply_button;
    QPointer<ui::QPushButton> sequence_user_preset_save_button;
    QPointer<ui::QPushButton> sequence_user_preset_delete_button;
    QPointer<WheelSafeComboBox> canvas_preset_combo;
    QPointer<WheelSafeSpinBox> canvas_width_spin;
    QPointer<WheelSafeSpinBox> canvas_height_spin;
    QPointer<ui::QPushButton> canvas_color_button;
    QPointer<ui::QCheckBox> scale_layers_checkbox;
    QPointer<ui::QCheckBox> snap_checkbox;
    QPointer<WheelSafeComboBox> sequence_fps_combo;
    QPointer<WheelSafeComboBox> sequence_timecode_combo;
    QPointer<WheelSafeDoubleSpinBox> default_still_duration_spin;
    QPointer<WheelSafeComboBox> audio_sync_accuracy_combo;
    QPointer<ui::QLabel> sequence_apply_hint;
    QPointer<ui::QPushButton> apply_sequence_button;
};

}  // namespace timeline
}  // namespace velmora
