#pragma once
// The timeline panel: the surface below the preview that holds the timeline
// toolbar (tools, markers, the queue tool, keyframe buttons, undo and redo,
// snap, the sequence page button and the display settings menu), the ruler
// header, the scroll area around the timeline widget and the navigation
// slider.  The main window makes one, places it in its splitter and wires
// the buttons; the panel owns its widgets and the queue tool's mode, and
// decides nothing: every button reports through its own Qt signal.
//
// Some widgets are made but never shown (the razor scope box, the split
// buttons, the zoom and track height combos, the ripple delete button):
// the wiring and the tests reach them, the user does not.

#include "i18n/localized_qt.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <utility>

class QHBoxLayout;
class QMenu;
class QAction;

namespace velmora {

class LongPressMenuButton;
class WheelSafeComboBox;
class TimelineScrollArea;
class TimelineNavigationSlider;

namespace timeline {

class TimelineWidget;

class TimelinePanel : public ui::QWidget {
    Q_OBJECT
public:
    // The empty panel with its margins; the window places it before the
    // contents exist, so the splitter sizes it as it always has.
    explicit TimelinePanel(::QWidget *parent = nullptr);

    // Builds the toolbar, the ruler header, the scroll area around
    // `timeline` (which the scroll area takes as its child) and the
    // navigation slider.  Called once.
    void build_contents(TimelineWidget *timeline);

    // The hidden zoom selector's step handed to the timeline widget.
    void apply_zoom_step();
    // The waveform scale selector's choice (1, 2, 4 or 8 times) to the timeline.
    void apply_waveform_scale();
    // The selector shows the step nearest to the timeline's zoom, without a
    // change signal: it would hand the rounded step back to the timeline and
    // undo a zoom between two steps.
    void show_zoom_factor(double factor);
    // The navigator shows the timeline's visible span, and only while part
    // of the sequence is out of view (more than 0.5 ms).
    void sync_navigator();
    // A navigator value pans a zoomed timeline to the start it stands for;
    // an unzoomed or empty timeline ignores it.
    void pan_to_navigator_value(int value);
    // A navigator edge drag asks for a visible span: the zoom factor
    // duration / span (1..16384, not rounded to a step) around `anchor_ms`.
    void zoom_to_navigator_span(std::int64_t span_ms, std::int64_t anchor_ms);

    QPointer<ui::QWidget> timeline_toolbar;
    QPointer<QHBoxLayout> timeline_tool_row;
    QPointer<::QWidget> timeline_header;
    QPointer<TimelineScrollArea> timeline_scroll;
    QPointer<TimelineNavigationSlider> timeline_horizontal_scroll;
    QPointer<ui::QPushButton> select_tool_button;
    QPointer<LongPressMenuButton> razor_tool_button;
    QPointer<ui::QPushButton> add_track_button;
    QPointer<ui::QPushButton> previous_marker_button;
    QPointer<ui::QPushButton> add_marker_button;
    QPointer<ui::QPushButton> next_marker_button;
    QPointer<LongPressMenuButton> queue_tool_button;
    QPointer<ui::QPushButton> queue_add_button;
    QPointer<LongPressMenuButton> timeline_keyframe_add_button;
    QPointer<LongPressMenuButton> timeline_keyframe_delete_button;
    QPointer<ui::QPushButton> toolbar_undo_button;
    QPointer<ui::QPushButton> toolbar_redo_button;
    QPointer<ui::QPushButton> timeline_snap_checkbox;
    QPointer<ui::QPushButton> sequence_panel_button;
    QPointer<ui::QToolButton> timeline_display_details_button;
    QPointer<ui::QMenu> razor_scope_menu;
    QPointer<::QAction> razor_single_action;
    QPointer<::QAction> razor_all_action;
    QPointer<ui::QMenu> queue_tool_menu;
    QPointer<::QAction> queue_set_in_action;
    QPointer<::QAction> queue_set_out_action;
    QPointer<::QAction> queue_select_full_action;
    QPointer<ui::QMenu> timeline_keyframe_add_menu;
    QPointer<::QAction> timeline_add_transform_keyframe_action;
    QPointer<::QAction> timeline_add_audio_keyframe_action;
    QPointer<ui::QMenu> timeline_keyframe_delete_menu;
    QPointer<::QAction> timeline_delete_transform_keyframe_action;
    QPointer<::QAction> timeline_delete_audio_keyframe_action;
    QPointer<ui::QMenu> timeline_settings_menu;
    QPointer<WheelSafeComboBox> waveform_scale_combo;
    QPointer<ui::QCheckBox> razor_all_checkbox;
    QPointer<ui::QPushButton> split_playhead_button;
    QPointer<ui::QPushButton> split_all_playhead_button;
    QPointer<WheelSafeComboBox> timeline_zoom_combo;
    QPointer<WheelSafeComboBox> track_height_combo;
    QPointer<ui::QPushButton> ripple_delete_button;

private:
    QPointer<TimelineWidget> timeline_;
    // A framed group of toolbar buttons and its row.
    std::pair<::QWidget *, QHBoxLayout *> make_group();
};

}  // namespace timeline
}  // namespace velmora
