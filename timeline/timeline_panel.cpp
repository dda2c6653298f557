// The timeline panel's widgets, built in the order and with the object
// names, texts and sizes the theme, the workspace rules and the tests rely on.
#include "timeline/timeline_panel.h"

#include "i18n/localization.h"
#include "shell/navigation_slider.h"
#include "shell/toolbar_icons.h"
#include "shell/widget_kit.h"
#include "shell/window_layout.h"
#include "timeline/timeline_geometry.h"
#include "timeline/timeline_header_widget.h"
#include "timeline/timeline_widget.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <initializer_list>

namespace velmora::timeline {

namespace {

// A labelled control as one row of a drop-down menu.
void add_menu_control(::QMenu *menu, const QString &label_text, ::QWidget *control, int width = 230) {
    // The row belongs to the menu, and adding `control` to its layout makes the row the control's
    // parent, whatever parent it was made with. The waveform combo starts as a child of the panel
    // and ends up inside the menu this way.
    auto *row = new ui::QWidget(menu);
    row->setMinimumWidth(width);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);
    auto *label = new ui::QLabel(label_text, row);
    label->setObjectName(QStringLiteral("menuControlLabel"));
    // A common minimum width lets the controls of several rows start at the same x as long as no
    // label is wider than 62 px.
    label->setMinimumWidth(62);
    layout->addWidget(label);
    // Stretch 1 hands the control the width the label leaves: in a row of 230 px, less 16 of
    // margins, 8 of spacing and a 62 px label, that is 144 px.
    layout->addWidget(control, 1);
    // A QMenu lays out actions, not bare widgets, so the row is wrapped in a QWidgetAction. The
    // action takes ownership of the row and is itself a child of the menu, so both go when the
    // menu does.
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(row);
    menu->addAction(action);
}

}  // namespace

// Sets up the surface and an empty vertical layout. `build_contents` later fetches that layout
// with a cast to QVBoxLayout, so the layout kind chosen here must stay the same.
TimelinePanel::TimelinePanel(::QWidget *parent) : ui::QWidget(parent) {
    setObjectName(QStringLiteral("panelSurface"));
    // Ignored makes the parent's layout disregard the panel's width hint, so a long toolbar does
    // not force a wide window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto *timeline_layout = new QVBoxLayout(this);
    timeline_layout->setContentsMargins(6, 6, 6, 6);
    timeline_layout->setSpacing(4);
}

// Makes the frame and its row but places neither: the caller fills the row and later adds the
// frame to the toolbar row. `timeline_toolbar` must already exist, since it becomes the frame's
// parent.
std::pair<::QWidget *, QHBoxLayout *> TimelinePanel::make_group() {
    auto *group = new ui::QWidget(timeline_toolbar);
    group->setObjectName(QStringLiteral("timelineToolGroup"));
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(3);
    return {group, layout};
}

// Works in three stages: the toolbar and its visible buttons, the hidden controls, then the scroll
// area, header and slider. The order of creation and the order on screen differ, so the widgets
// are put into their layouts in separate blocks.
void TimelinePanel::build_contents(TimelineWidget *timeline) {
    // Held in a QPointer, so it turns null if the timeline widget is destroyed first; the methods
    // below test it before use.
    timeline_ = timeline;
    auto *timeline_layout = qobject_cast<QVBoxLayout *>(layout());
    timeline_toolbar = new ui::QWidget(this);
    timeline_toolbar->setObjectName(QStringLiteral("timelineToolbar"));
    timeline_toolbar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    timeline_toolbar->setFixedHeight(34);
    timeline_tool_row = new QHBoxLayout(timeline_toolbar);
    // The button starts as a direct child of the toolbar in no layout. It shows in its place only
    // once it is added to a group's row or to `timeline_tool_row` further down.
    auto tool_button = [this](const QString &icon, const QString &tip, bool checkable = false) {
        auto *button = new ui::QPushButton(timeline_toolbar);
        _configure_icon_button(button, icon, tip, {checkable});
        return button;
    };
    auto long_press_button = [this](const QString &icon, const QString &tip, bool checkable = false) {
        auto *button = new LongPressMenuButton(timeline_toolbar);
        _configure_icon_button(button, icon, tip, {checkable});
        return button;
    };
    // No QActionGroup is made here, so Qt itself does not uncheck one entry when another is
    // checked; `checked` only gives the starting state.
    auto checkable_action = [](::QMenu *menu, const QString &text, bool checked) {
        ::QAction *action = menu->addAction(velmora::tr(text));
        _set_translated_property(action, "text", text);
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    };

    auto [edit_group, edit_layout] = make_group();
    select_tool_button = tool_button(QStringLiteral("select"), QStringLiteral("選択ツール（V）"), true);
    // The select tool starts checked and the razor button unchecked, so the toolbar opens with one
    // tool shown as active.
    select_tool_button->setChecked(true);
    razor_tool_button = long_press_button(
        QStringLiteral("cut"), QStringLiteral("カットツール（C）\n長押し：通常カット／全レイヤーカットを選択"), true);
    razor_scope_menu = new ui::QMenu(razor_tool_button);
    // The plain cut starts as the chosen scope; a long press on the razor button opens this menu
    // to change it.
    razor_single_action = checkable_action(razor_scope_menu, QStringLiteral("カットツール"), true);
    razor_all_action = checkable_action(razor_scope_menu, QStringLiteral("全レイヤーカットツール"), false);
    razor_tool_button->set_long_press_menu(razor_scope_menu);
    add_track_button = tool_button(QStringLiteral("layer_add"), QStringLiteral("空レイヤーを追加"));
    // The element type is spelled out because the buttons are of different classes, from which no
    // common list type could be deduced.
    for (::QWidget *w : std::initializer_list<::QWidget *>{select_tool_button, razor_tool_button, add_track_button})
        edit_layout->addWidget(w);

    auto [marker_group, marker_layout] = make_group();
    previous_marker_button = tool_button(QStringLiteral("marker_prev"), QStringLiteral("前のマーカーへ移動"));
    add_marker_button = tool_button(QStringLiteral("marker"), QStringLiteral("現在位置へマーカーを追加（M）"));
    next_marker_button = tool_button(QStringLiteral("marker_next"), QStringLiteral("次のマーカーへ移動"));
    for (::QWidget *w : std::initializer_list<::QWidget *>{previous_marker_button, add_marker_button, next_marker_button})
        marker_layout->addWidget(w);

    // The queue, keyframe, undo and redo buttons get no group frame; they go straight into the
    // toolbar row, set apart by fixed gaps.
    queue_tool_button = long_press_button(QStringLiteral("queue_in"),
                                          QStringLiteral("開始点を設定（I）\n長押し：I／O設定・全体選択"));
    queue_tool_menu = new ui::QMenu(queue_tool_button);
    // The checked entry matches the button's starting icon and tooltip, which both stand for
    // setting the start point. A change to one starting state needs the same change in the other.
    queue_set_in_action = checkable_action(queue_tool_menu, QStringLiteral("開始点を設定（I）"), true);
    queue_set_out_action = checkable_action(queue_tool_menu, QStringLiteral("終了点を設定（O）"), false);
    queue_select_full_action = checkable_action(queue_tool_menu, QStringLiteral("タイムライン全体を選択"), false);
    queue_tool_button->set_long_press_menu(queue_tool_menu);
    queue_add_button = tool_button(QStringLiteral("queue_add"), QStringLiteral("選択範囲をキューに追加"));
    timeline_keyframe_add_button = long_press_button(
        QStringLiteral("keyframe_add"), QStringLiteral("現在位置へキーフレームを追加／更新\n長押し：変形／音量を選択"));
    timeline_keyframe_add_menu = new ui::QMenu(timeline_keyframe_add_button);
    // The keyframe menus hold plain commands instead of checkable choices: an entry acts when
    // picked and leaves no mode behind.
    timeline_add_transform_keyframe_action =
        timeline_keyframe_add_menu->addAction(QStringLiteral("変形キーフレームを追加／更新"));
    timeline_add_audio_keyframe_action =
        timeline_keyframe_add_menu->addAction(QStringLiteral("音量キーフレームを追加／更新"));
    timeline_keyframe_add_button->set_long_press_menu(timeline_keyframe_add_menu);
    timeline_keyframe_delete_button = long_press_button(
        QStringLiteral("keyframe_delete"), QStringLiteral("現在位置のキーフレームを削除\n長押し：変形／音量を選択"));
    timeline_keyframe_delete_menu = new ui::QMenu(timeline_keyframe_delete_button);
    timeline_delete_transform_keyframe_action =
        timeline_keyframe_delete_menu->addAction(QStringLiteral("現在位置の変形キーフレームを削除"));
    timeline_delete_audio_keyframe_action =
        timeline_keyframe_delete_menu->addAction(QStringLiteral("現在位置の音量キーフレームを削除"));
    timeline_keyframe_delete_button->set_long_press_menu(timeline_keyframe_delete_menu);
    toolbar_undo_button = tool_button(QStringLiteral("undo"), QStringLiteral("元に戻す（Ctrl+Z）"));
    toolbar_redo_button = tool_button(QStringLiteral("redo"), QStringLiteral("やり直す（Ctrl+Y / Ctrl+Shift+Z）"));

    auto [display_group, display_layout] = make_group();
    timeline_snap_checkbox = tool_button(
        QStringLiteral("snap"), QStringLiteral("スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。"), true);
    // Snapping is on from the start. Despite the member's name this is a checkable push button,
    // not a check box.
    timeline_snap_checkbox->setChecked(true);
    sequence_panel_button = tool_button(QStringLiteral("sequence"), QStringLiteral("シーケンス設定を表示"));
    // A tool button is used because `setPopupMode` belongs to QToolButton. It does not pass
    // through the `tool_button` helper, so its icon, size, tooltip and accessible name are set
    // here by hand.
    timeline_display_details_button = new ui::QToolButton(timeline_toolbar);
    timeline_display_details_button->setIcon(_toolbar_icon(QStringLiteral("gear")));
    timeline_display_details_button->setIconSize(QSize(17, 17));
    timeline_display_details_button->setProperty("timelineTool", true);
    timeline_display_details_button->setFixedSize(28, 25);
    // InstantPopup opens the menu at the press, without the delay of the default mode, and the
    // button has no click action of its own.
    timeline_display_details_button->setPopupMode(::QToolButton::InstantPopup);
    timeline_display_details_button->setToolTip(QStringLiteral("タイムライン設定"));
    timeline_display_details_button->setAccessibleName(QStringLiteral("タイムライン設定"));
    timeline_settings_menu = new ui::QMenu(timeline_display_details_button);
    waveform_scale_combo = new WheelSafeComboBox(this);
    // The items must keep the order and number of `SCALES` in `apply_waveform_scale`, which looks
    // up the factor by index and never reads the text.
    waveform_scale_combo->addItems({QStringLiteral("1倍"), QStringLiteral("2倍"), QStringLiteral("4倍"),
                                    QStringLiteral("8倍")});
    // Index 1 is the "2倍" item, so the selector starts at a factor of 2.0.
    waveform_scale_combo->setCurrentIndex(1);
    waveform_scale_combo->setToolTip(QStringLiteral("音声波形の表示振幅だけを変更します。"));
    add_menu_control(timeline_settings_menu, QStringLiteral("波形"), waveform_scale_combo);
    timeline_display_details_button->setMenu(timeline_settings_menu);
    for (::QWidget *w : std::initializer_list<::QWidget *>{timeline_snap_checkbox, sequence_panel_button,
                                                           timeline_display_details_button})
        display_layout->addWidget(w);

    timeline_tool_row->addWidget(edit_group);
    timeline_tool_row->addWidget(marker_group);
    timeline_tool_row->addSpacing(2);
    timeline_tool_row->addWidget(queue_tool_button);
    timeline_tool_row->addSpacing(10);
    timeline_tool_row->addWidget(queue_add_button);
    timeline_tool_row->addSpacing(10);
    timeline_tool_row->addWidget(timeline_keyframe_add_button);
    timeline_tool_row->addWidget(timeline_keyframe_delete_button);
    timeline_tool_row->addSpacing(10);
    timeline_tool_row->addWidget(toolbar_undo_button);
    timeline_tool_row->addWidget(toolbar_redo_button);
    // The stretch takes the spare width, which keeps the tools at the left and pushes the display
    // group to the right edge.
    timeline_tool_row->addStretch(1);
    timeline_tool_row->addWidget(display_group);

    // Widgets the wiring connects but that are never shown.
    razor_all_checkbox = new ui::QCheckBox(timeline_toolbar);
    // These widgets are children of the toolbar but in no layout. Without the explicit `hide` they
    // would appear over its top left corner as soon as the toolbar is shown.
    razor_all_checkbox->hide();
    razor_all_checkbox->setEnabled(false);
    split_playhead_button = new ui::QPushButton(timeline_toolbar);
    split_playhead_button->hide();
    split_all_playhead_button = new ui::QPushButton(timeline_toolbar);
    split_all_playhead_button->hide();
    timeline_zoom_combo = new WheelSafeComboBox(timeline_toolbar);
    // One item per zoom step in table order, so a combo index is also an index into `ZOOM_STEPS`;
    // `apply_zoom_step` and `show_zoom_factor` rely on that.
    for (double factor : ZOOM_STEPS) timeline_zoom_combo->addItem(timeline_zoom_label(factor));
    timeline_zoom_combo->hide();
    track_height_combo = new WheelSafeComboBox(timeline_toolbar);
    // The item data 86 is the same height that the row payloads fall back to for a track without a
    // stored height.
    track_height_combo->addItem(QStringLiteral("標準"), 86);
    track_height_combo->hide();
    ripple_delete_button = new ui::QPushButton(QStringLiteral("空白右クリックでリップル削除"), timeline_toolbar);
    ripple_delete_button->setEnabled(false);
    ripple_delete_button->hide();

    timeline_scroll = new TimelineScrollArea(this);
    // The timeline widget is resized to the viewport instead of growing wider with the zoom.
    // Sideways movement therefore goes through the view start and the navigation slider, and the
    // horizontal scroll bar stays off.
    timeline_scroll->setWidgetResizable(true);
    timeline_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    timeline_scroll->setMinimumHeight(80);
    timeline_scroll->setWidget(timeline);
    timeline_scroll->set_timeline_widget(timeline);
    // The header is given the timeline and the scroll area, so it is made after them although it
    // sits above them on screen.
    timeline_header = new TimelineHeaderWidget(timeline, timeline_scroll, this);
    timeline_horizontal_scroll = new TimelineNavigationSlider(this);
    timeline_horizontal_scroll->setObjectName(QStringLiteral("timelineHorizontalScroll"));
    timeline_horizontal_scroll->setFixedHeight(14);
    // Starts hidden; `sync_navigator` shows it once part of the sequence is out of view.
    timeline_horizontal_scroll->hide();
    timeline_horizontal_scroll->setToolTip(
        QStringLiteral("拡大中のタイムライン表示範囲を左右へ移動します。\n"
                       "ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。"));
    timeline_layout->addWidget(timeline_toolbar);
    timeline_layout->addWidget(timeline_header);
    // Only the scroll area has a stretch factor, so extra panel height goes to the track rows.
    timeline_layout->addWidget(timeline_scroll, 1);
    timeline_layout->addWidget(timeline_horizontal_scroll);
}

void TimelinePanel::apply_zoom_step() {
    if (!timeline_ || !timeline_zoom_combo) return;
    const int index = timeline_zoom_combo->currentIndex();
    // A combo box with no selection reports index -1, which must not reach the table lookup.
    if (index < 0 || index >= int(ZOOM_STEPS.size())) return;
    timeline_->set_zoom_factor(ZOOM_STEPS[std::size_t(index)]);
}

void TimelinePanel::apply_waveform_scale() {
    if (!timeline_ || !waveform_scale_combo) return;
    // Factors by combo index: choosing the third item, "4倍", gives index 2 and so 4.0.
    static constexpr double SCALES[] = {1.0, 2.0, 4.0, 8.0};
    const int index = waveform_scale_combo->currentIndex();
    if (index < 0 || index >= int(std::size(SCALES))) return;
    timeline_->set_amplitude_scale(SCALES[index]);
}

void TimelinePanel::show_zoom_factor(double factor) {
    if (!timeline_zoom_combo) return;
    // The earlier blocked state is kept and put back, not simply cleared, so a caller that had
    // already blocked the signals still has them blocked afterwards.
    const bool blocked = timeline_zoom_combo->blockSignals(true);
    timeline_zoom_combo->setCurrentIndex(nearest_zoom_step(factor));
    timeline_zoom_combo->blockSignals(blocked);
}

void TimelinePanel::sync_navigator() {
    // Views change while the panel is still being built.
    if (!timeline_ || !timeline_horizontal_scroll) return;
    const auto [start, end] = timeline_->_visible_bounds();
    // The span is held at 1 ms or more so the slider never gets an empty or negative view.
    const double span = std::max(1.0, end - start);
    const double duration = double(std::max<std::int64_t>(0, timeline_->duration_ms));
    timeline_horizontal_scroll->set_timeline_view(duration, start, span);
    // With a duration of 10000 ms and a view from 2500 to 5000, 7500 ms are out of view and the
    // slider shows. In a full view the difference is 0 and it hides, and the 0.5 ms margin absorbs
    // rounding in the fractional bounds. An empty timeline gives 0 - 1 and hides it too.
    timeline_horizontal_scroll->setVisible(duration - span > 0.5);
}

// The slider converts its own value to a start time, since only it knows the scale it was given by
// `sync_navigator`. That call must therefore have passed the current duration and span before a
// value is interpreted here.
void TimelinePanel::pan_to_navigator_value(int value) {
    if (!timeline_ || !timeline_horizontal_scroll || timeline_->duration_ms <= 0 || timeline_->zoom_factor <= 1.0) return;
    timeline_->set_view_start_ms(double(timeline_horizontal_scroll->view_start_ms(value)));
}

void TimelinePanel::zoom_to_navigator_span(std::int64_t span_ms, std::int64_t anchor_ms) {
    if (!timeline_) return;
    // At least 1 ms, so an empty timeline still gives a valid division and ends at a factor of 1.
    const double duration = double(std::max<std::int64_t>(1, timeline_->duration_ms));
    // The span is kept between 1 ms and the whole duration, so a zero or negative request cannot
    // divide by zero and an oversized one means the full view.
    const double span = std::max(1.0, std::min(duration, double(span_ms)));
    // For a 60000 ms sequence, a span of 15000 gives a factor of 4. A span of 0 becomes 1 ms and a
    // factor of 60000, which the clamp cuts to the largest allowed zoom.
    timeline_->set_zoom_factor(std::clamp(duration / span, MIN_ZOOM_FACTOR, MAX_ZOOM_FACTOR), double(anchor_ms));
}

}  // namespace velmora::timeline
