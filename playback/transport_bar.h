#pragma once
// The transport row under the preview: the seek and frame-step buttons, the
// play button with its two icons, the temporary rate label, the position
// slider, the current-time field and the total duration, the still-export
// button, and the preview settings menu (quality, zoom, paused stills).
//
// The window's layout builds one bar into the preview panel and keeps a
// pointer to it; the playback, canvas and workspace code read and set these
// widgets through that pointer.  The bar is a plain object beside its row:
// it joins its owner only once its widgets are built, so that it outlives
// them when the owner (the window) deletes its children in order, and every
// pointer read through it during teardown is checked, never dangling.
// The bar builds and names its widgets, and follows the project model for
// the sequence's length (the slider's range and the total duration); the
// window wires the other signals, and the workspace rules hide the seek
// buttons and the total on narrow panels.

#include "i18n/localized_qt.h"
#include "shell/widget_kit.h"

#include <QIcon>
#include <QPointer>

#include "project/project_model.h"

class QHBoxLayout;

namespace velmora {

class TransportBar : public QObject {
    Q_OBJECT

public:
    // `paused_still_enabled` and `paused_still_forced_off` are the preview's
    // start values of the paused-stills option.
    // The row is made inside `row_parent`; `owner` owns the bar.
    TransportBar(bool paused_still_enabled, bool paused_still_forced_off, ::QWidget *row_parent, QObject *owner);

    // The row itself ("previewControls").
    QPointer<ui::QWidget> preview_controls;
    // The zoom factor of the zoom combo's item `index` (1 without a combo).
    double zoom_factor_at(int index) const;
    // Shows the item nearest to `factor` without signalling a choice.
    void sync_zoom_combo(double factor);
    // The slider's range and the total duration show the model's sequence
    // length from now on, whichever road changes it.
    void follow_project(ProjectModel &model);
    // The slider's range and the total duration written in the sequence's
    // timecode; the slider's value is clamped into the range without a
    // signal.
    void show_length(std::int64_t duration_ms, std::int64_t fps_num, std::int64_t fps_den, const QString &timecode_mode);
    // The rate label (marked "accelerated" above 1x) and the play button's
    // tooltip, which names the rate while playing.
    void show_rate(double rate, bool playing);
    // The playhead: the slider's value without a signal, and the time
    // field's text unless the user is typing a time into it.
    void show_position(std::int64_t position_ms, const QString &time_text);
    // The time field holds a typed time not yet committed.
    bool time_edit_pending() const;
    // The time field shows `time_text` again, without a signal, and drops
    // the typed time (all selected, ready for the next, when `select`).
    void show_committed_time(const QString &time_text, bool select = false);

    QPointer<QHBoxLayout> preview_controls_layout;
    QPointer<ui::QPushButton> back_button;
    QPointer<ui::QPushButton> frame_back_button;
    QPointer<ui::QPushButton> play_button;
    QPointer<ui::QPushButton> frame_forward_button;
    QPointer<ui::QPushButton> forward_button;
    QPointer<ui::QLabel> transport_rate_label;
    QPointer<ui::QSlider> position_slider;
    QPointer<CurrentTimeEdit> current_time_edit;
    QPointer<CurrentTimeEdit> jump_time_edit;  // the same widget
    QPointer<ui::QLabel> time_separator_label;
    QPointer<ui::QLabel> playback_duration_label;
    QPointer<ui::QPushButton> export_current_frame_button;
    QPointer<ui::QToolButton> preview_settings_button;
    QPointer<ui::QMenu> preview_settings_menu;
    // Made with their own parents: the settings menu's rows take them.
    QPointer<WheelSafeComboBox> preview_quality_combo;
    QPointer<WheelSafeComboBox> preview_zoom_combo;
    QPointer<ui::QCheckBox> paused_still_checkbox;
    QIcon play_icon;
    QIcon pause_icon;

private:
    void show_state(const ProjectState &state);

    QPointer<ProjectModel> model_;
};

}  // namespace velmora
