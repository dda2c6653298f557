/*
 * Builds the row of transport controls under the preview and shows the project's length, position
 * and rate in it. The constructor makes the widgets and moves the quality, zoom and paused-still
 * controls into a settings menu. follow_project() ties the bar to one model and refreshes the
 * length whenever its settings change, while position and rate are handed in by callers. Updates
 * of the slider, time field and zoom list block their signals, so that showing a value is not
 * mistaken for user input. A time being typed is left alone by position updates.
 */
#include "playback/transport_bar.h"

#include "i18n/localization.h"
#include "playback/transport.h"
#include "shell/toolbar_icons.h"
#include "shell/window_layout.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidgetAction>

#include <algorithm>
#include <climits>

namespace velmora {

TransportBar::TransportBar(bool paused_still_enabled, bool paused_still_forced_off, ::QWidget *row_parent,
                           QObject *owner) {
    preview_controls = new ui::QWidget(row_parent);
    preview_controls->setObjectName(QStringLiteral("previewControls"));
    // Ignoring the width hint lets the row shrink with its surroundings instead of forcing them to
    // stay wide.
    preview_controls->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ::QWidget *row = preview_controls;
    preview_controls_layout = new QHBoxLayout(row);
    // The row is the parent of each button, so Qt deletes them with it. The width is 28 unless
    // given, as for the play button.
    auto transport_button = [row](const QString &icon, const QString &tip, int width = 28) {
        auto *button = new ui::QPushButton(row);
        _configure_icon_button(button, icon, tip, {false, QStringLiteral("previewTransport"), width});
        return button;
    };
    back_button = transport_button(QStringLiteral("seek_back_5"), QStringLiteral("5秒戻る"));
    frame_back_button = transport_button(QStringLiteral("frame_back"), QStringLiteral("1フレーム戻る（←）"));
    play_button = transport_button(QStringLiteral("play"), QStringLiteral("再生／一時停止（Space）"), 31);
    frame_forward_button = transport_button(QStringLiteral("frame_forward"), QStringLiteral("1フレーム進む（→）"));
    forward_button = transport_button(QStringLiteral("seek_forward_5"), QStringLiteral("5秒進む"));
    play_icon = _toolbar_icon(QStringLiteral("play"));
    pause_icon = _toolbar_icon(QStringLiteral("pause"));
    position_slider = new ui::QSlider(Qt::Horizontal, row);
    // Until show_length() sets a real range, the slider can only stand at 0.
    position_slider->setRange(0, 0);
    current_time_edit = new CurrentTimeEdit(row);
    current_time_edit->setObjectName(QStringLiteral("currentTimeEdit"));
    current_time_edit->setAlignment(Qt::AlignCenter);
    current_time_edit->setText(QStringLiteral("00:00:00.000"));
    current_time_edit->setToolTip(QStringLiteral("現在の再生時間です。クリックして直接入力し、Enterで移動します。\n"
                                                 "通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。"));
    // A second name for the same widget, not another field: text set through one shows through the
    // other, and it must not be deleted twice.
    jump_time_edit = current_time_edit;
    time_separator_label = make_label(QStringLiteral("/"), QStringLiteral("mutedLabel"), row);
    playback_duration_label = new ui::QLabel(row);
    playback_duration_label->setObjectName(QStringLiteral("durationTimeDisplay"));
    playback_duration_label->setRawText(QStringLiteral("00:00:00.000"));
    playback_duration_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    playback_duration_label->setToolTip(QStringLiteral("タイムライン全体の長さです。ドラッグしてコピーできます。"));
    transport_rate_label = make_label(QStringLiteral("1×"), QStringLiteral("transportRateLabel"), row);
    transport_rate_label->setAlignment(Qt::AlignCenter);
    // The narrow band of widths keeps the controls beside the label from shifting much as the rate
    // text changes.
    transport_rate_label->setMinimumWidth(34);
    transport_rate_label->setMaximumWidth(44);
    transport_rate_label->setToolTip(
        QStringLiteral("一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。"));
    export_current_frame_button =
        transport_button(QStringLiteral("camera"), QStringLiteral("現在のフレームを画像として保存（Ctrl+Shift+E）"));

    preview_quality_combo = new WheelSafeComboBox(row);
    preview_quality_combo->setMinimumWidth(205);
    preview_quality_combo->addItems(PREVIEW_QUALITY_ITEMS());
    preview_quality_combo->setToolTip(
        QStringLiteral("超軽量：起動時の既定値・低スペックPC向け\n軽量：動きの確認を少し滑らかにしたい場合\n"
                       "標準：細部を確認しながら編集\n元動画：最終画質確認向け（高負荷）\n\n"
                       "プロキシはプレビュー専用で、書き出しには常に元素材を使用します。"));
    preview_quality_combo->setCurrentText(PREVIEW_QUALITY_ITEMS().front());
    // Read after the default is set, so a profile from the environment wins; if it yields no
    // quality, the first entry stays selected.
    if (const auto profile = preview_quality_for_profile(qEnvironmentVariable("NOVUE_PREVIEW_PROFILE")))
        preview_quality_combo->setCurrentText(*profile);
    preview_zoom_combo = new WheelSafeComboBox(row);
    // The factor is stored as item data next to its label; zoom_factor_at() and sync_zoom_combo()
    // read it back from there.
    for (const auto &[label, factor] : PREVIEW_ZOOM_ITEMS()) preview_zoom_combo->addItem(label, factor);
    preview_zoom_combo->setCurrentIndex(1);
    preview_zoom_combo->setToolTip(
        QStringLiteral("プレビューの表示倍率です。書き出しサイズには影響しません。\n"
                       "Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。"));
    // Created without a parent; adding it to the layout of the menu row below gives it one, and
    // with it an owner.
    paused_still_checkbox = new ui::QCheckBox(QStringLiteral("停止中は高精細"));
    paused_still_checkbox->setChecked(paused_still_enabled);
    // Forcing the feature off only disables the box. Its tick still shows the setting passed in,
    // so the tick alone does not tell whether the feature is in force.
    paused_still_checkbox->setEnabled(!paused_still_forced_off);
    paused_still_checkbox->setToolTip(
        QStringLiteral("再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。\n"
                       "音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。"));

    preview_settings_button = new ui::QToolButton(row);
    preview_settings_button->setIcon(_toolbar_icon(QStringLiteral("gear")));
    preview_settings_button->setIconSize(QSize(17, 17));
    preview_settings_button->setProperty("previewTransport", true);
    preview_settings_button->setFixedSize(28, 25);
    // A plain click opens the menu; the button has no action of its own.
    preview_settings_button->setPopupMode(::QToolButton::InstantPopup);
    preview_settings_button->setToolTip(QStringLiteral("プレビュー設定"));
    preview_settings_button->setAccessibleName(QStringLiteral("プレビュー設定"));
    preview_settings_menu = new ui::QMenu(preview_settings_button);
    add_dropdown_control(preview_settings_menu, QStringLiteral("品質"), preview_quality_combo, 330);
    add_dropdown_control(preview_settings_menu, QStringLiteral("表示倍率"), preview_zoom_combo, 250);
    auto *still_row = new ui::QWidget(preview_settings_menu);
    auto *still_row_layout = new QHBoxLayout(still_row);
    still_row_layout->setContentsMargins(8, 4, 8, 4);
    still_row_layout->addWidget(paused_still_checkbox);
    // A menu holds actions, not widgets, so the row with the check box is wrapped in one, which
    // takes ownership of the row.
    auto *still_action = new QWidgetAction(preview_settings_menu);
    still_action->setDefaultWidget(still_row);
    preview_settings_menu->addAction(still_action);
    preview_settings_button->setMenu(preview_settings_menu);

    // The order of this list is the order along the row. The element type is spelled out because
    // the widgets are of different classes.
    for (::QWidget *widget : std::initializer_list<::QWidget *>{
             back_button, frame_back_button, play_button, frame_forward_button, forward_button, transport_rate_label})
        preview_controls_layout->addWidget(widget);
    // The stretch of 1 gives the slider the spare width; the other controls are added without one.
    preview_controls_layout->addWidget(position_slider, 1);
    for (::QWidget *widget : std::initializer_list<::QWidget *>{current_time_edit, time_separator_label,
                                                                 playback_duration_label, export_current_frame_button,
                                                                 preview_settings_button})
        preview_controls_layout->addWidget(widget);
    // Last, so that the owner deletes the row before the bar.
    setParent(owner);
}

// Uses the stored factor, not the label text, and falls back to 1.0 when there is no combo box.
double TransportBar::zoom_factor_at(int index) const {
    return preview_zoom_combo ? zoom_factor_of(preview_zoom_combo->itemData(index)) : 1.0;
}

// Selects the entry nearest to the factor, since the list can only show its own entries. The
// factors are gathered in item order, so the index found is also the combo index; a negative one
// leaves the selection alone.
void TransportBar::sync_zoom_combo(double factor) {
    if (!preview_zoom_combo) return;
    QList<QVariant> factors;
    for (int i = 0; i < preview_zoom_combo->count(); ++i) factors << preview_zoom_combo->itemData(i);
    const int index = nearest_zoom_index(factors, factor);
    if (index < 0) return;
    // The former blocking state is put back rather than simply switched off, so a caller that had
    // already blocked the signals keeps them blocked.
    const bool blocked = preview_zoom_combo->blockSignals(true);
    preview_zoom_combo->setCurrentIndex(index);
    preview_zoom_combo->blockSignals(blocked);
}

// Drops the connections to the previous model first, so its changes no longer reach the bar and
// following the same model twice does not refresh twice. Only a pointer is kept; the model is not
// owned here.
void TransportBar::follow_project(ProjectModel &model) {
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = &model;
    connect(&model, &ProjectModel::changed, this, [this](const ChangeSet &changes) {
        // The length and the timecode it is written in.
        if (model_ && changes.settings) show_state(model_->state());
    });
    // The signal reports later changes only, so the present state has to be shown once by hand.
    show_state(model.state());
}

void TransportBar::show_state(const ProjectState &state) {
    show_length(state.project_duration_ms, state.sequence_fps_num, state.sequence_fps_den, state.sequence_timecode_mode);
}

void TransportBar::show_length(std::int64_t duration_ms, std::int64_t fps_num, std::int64_t fps_den,
                               const QString &timecode_mode) {
    if (position_slider) {
        // Shortening the range can move the handle: at 8000 with a new length of 5000 it drops to
        // 5000. Blocked signals keep that from looking like a seek.
        const QSignalBlocker block(position_slider);
        // The slider works in int, so the length is held between 0 and INT_MAX; the label below
        // gets the full value.
        position_slider->setRange(0, int(std::clamp<std::int64_t>(duration_ms, 0, INT_MAX)));
    }
    if (playback_duration_label)
        playback_duration_label->setRawText(_format_project_time(duration_ms, fps_num, fps_den, timecode_mode));
}

void TransportBar::show_rate(double rate, bool playing) {
    rate = std::clamp(rate, 1.0, 4.0);
    if (transport_rate_label) {
        transport_rate_label->setText(transport_rate_text(rate));
        transport_rate_label->setProperty("accelerated", rate > 1.0 + TRANSPORT_RATE_EPSILON);
        // Qt does not reapply style sheet rules when a dynamic property changes, so the label is
        // unpolished and polished again to pick up the new "accelerated" value.
        transport_rate_label->style()->unpolish(transport_rate_label);
        transport_rate_label->style()->polish(transport_rate_label);
        transport_rate_label->update();
    }
    if (play_button) {
        play_button->setToolTip(playing ? velmora::tr_format_values(
                                              QStringLiteral("一時停止（Space） / プレビュー {0}×（J／L）"),
                                              {shortest_number_text(rate)})
                                        : velmora::tr(QStringLiteral("再生／一時停止（Space） / 倍速：J／L")));
    }
}

// The slider also limits the value to its present range, so a new length must be shown before a
// position beyond the old one.
void TransportBar::show_position(std::int64_t position_ms, const QString &time_text) {
    if (position_slider) {
        const QSignalBlocker block(position_slider);
        position_slider->setValue(int(std::clamp<std::int64_t>(position_ms, 0, INT32_MAX)));
    }
    // The text is kept only while the field has the focus and holds unsaved typing. Focus alone
    // does not stop updates, and typing left behind after the focus has gone is overwritten.
    if (current_time_edit && !(current_time_edit->hasFocus() && current_time_edit->isModified()))
        show_committed_time(time_text);
}

// Unlike the test in show_position(), this ignores the focus, so typed text counts as pending even
// after the user has clicked elsewhere.
bool TransportBar::time_edit_pending() const { return current_time_edit && current_time_edit->isModified(); }

void TransportBar::show_committed_time(const QString &time_text, bool select) {
    if (!current_time_edit) return;
    const QSignalBlocker block(current_time_edit);
    current_time_edit->setText(time_text);
    // Clearing the mark is what makes the text committed: time_edit_pending() turns false and
    // position updates may replace it again.
    current_time_edit->setModified(false);
    // With the text selected, the next key typed replaces the whole time.
    if (select) current_time_edit->selectAll();
}

}  // namespace velmora
