// The sequence settings page on the main window: building the page, staged
// changes and applying them as one undo step, the independent still
// sequence, the sequence user presets and the preview audio sync setting.
// The rules live in shell/sequence_settings.h.

#include "mainwindow/app.h"

#include "core/numeric.h"

#include "core/errors.h"
#include "core/sequence_timecode.h"
#include "project/sequence_timing.h"
#include "shell/sequence_settings.h"
#include "shell/workspace_layout.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSettings>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

namespace {

void set_combo_item_enabled(::QComboBox *combo, int index, bool enabled) {
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    if (!model || index < 0) return;
    if (QStandardItem *item = model->item(index)) item->setEnabled(enabled);
}

// A form of the page: growing fields, wrapped long rows, labels left.
ui::QFormLayout *page_form(::QWidget *parent) {
    auto *form = new ui::QFormLayout(parent);
    form->setFieldGrowthPolicy(::QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(::QFormLayout::WrapLongRows);
    form->setFormAlignment(Qt::AlignTop | Qt::AlignLeft);
    form->setLabelAlignment(Qt::AlignLeft);
    form->setHorizontalSpacing(6);
    return form;
}

ui::QWidget *row_widget(::QWidget *parent) {
    auto *row = new ui::QWidget(parent);
    row->setProperty("rightPanelRow", true);
    row->setMinimumWidth(0);
    return row;
}

// The source information of a sequence without a reference video.
QString independent_sequence_info_text(const VideoInfo &info, const QString &mode) {
    return QStringLiteral("%1×%2 / %3 fps %4\n").arg(info.width).arg(info.height).arg(info.fps, 0, 'f', 3).arg(mode) +
           velmora::tr(QStringLiteral("基準動画を使用しない独立シーケンス"));
}

ui::QLabel *note_label(const QString &text, ::QWidget *parent) {
    auto *label = new ui::QLabel(text, parent);
    label->setObjectName(QStringLiteral("mutedLabel"));
    label->setWordWrap(true);
    return label;
}

}  // namespace

void MainWindow::_build_sequence_tab() {
    if (const auto forced = forced_audio_sync_mode(qEnvironmentVariable("VELMORA_AUDIO_SYNC_MODE")))
        _preview->_preview_audio_sync_forced_mode = *forced;
    sequence_sections.clear();
    _sequence_settings_pending = false;
    _sequence_pending_canvas_color = QColor(canvas_color);

    auto *page = new ui::QWidget();
    auto *page_layout = new QVBoxLayout(page);
    page_layout->setContentsMargins(0, 0, 0, 0);
    page_layout->setSpacing(0);
    auto *scroll = new ::QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(::QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = row_widget(nullptr);
    auto *content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);

    // Preset bar.
    auto *preset_bar = new ui::QWidget(content);
    preset_bar->setObjectName(QStringLiteral("userPresetBar"));
    auto *preset_layout = new QHBoxLayout(preset_bar);
    preset_layout->setContentsMargins(8, 6, 8, 6);
    preset_layout->setSpacing(5);
    preset_layout->addWidget(new ui::QLabel(QStringLiteral("プリセット"), preset_bar));
    sequence_user_preset_combo = new WheelSafeComboBox(preset_bar);
    sequence_user_preset_combo->setToolTip(
        QStringLiteral("解像度、FPS、タイムコード、背景色、静止画の既定時間をまとめて保存します。"));
    preset_layout->addWidget(sequence_user_preset_combo, 1);
    sequence_user_preset_apply_button = new ui::QPushButton(QStringLiteral("適用"), preset_bar);
    sequence_user_preset_save_button = new ui::QPushButton(QStringLiteral("保存"), preset_bar);
    sequence_user_preset_delete_button = new ui::QPushButton(QStringLiteral("削除"), preset_bar);
    for (ui::QPushButton *button : {sequence_user_preset_apply_button.data(), sequence_user_preset_save_button.data(),
                                    sequence_user_preset_delete_button.data()}) {
        button->setMinimumWidth(46);
        preset_layout->addWidget(button);
    }
    content_layout->addWidget(preset_bar);

    auto add_section = [&](const QString &key, const QString &title, ::QWidget *body) {
        auto *section = new InspectorSection(title, body, true, content);
        sequence_sections.insert(key, section);
        content_layout->addWidget(section);
    };

    // Canvas.
    auto *canvas_body = row_widget(nullptr);
    ui::QFormLayout *canvas_form = page_form(canvas_body);
    canvas_preset_combo = new WheelSafeComboBox(canvas_body);
    for (const CanvasPreset &preset : CANVAS_PRESETS()) canvas_preset_combo->addItem(preset.name);
    canvas_form->addRow(QStringLiteral("プリセット"), canvas_preset_combo);
    auto *size_row = row_widget(canvas_body);
    auto *size_layout = new QHBoxLayout(size_row);
    size_layout->setContentsMargins(0, 0, 0, 0);
    canvas_width_spin = new WheelSafeSpinBox(size_row);
    canvas_width_spin->setRange(MIN_CANVAS_SIDE, MAX_CANVAS_WIDTH);
    canvas_width_spin->setValue(1280);
    canvas_width_spin->setProperty("flatNumeric", true);
    canvas_height_spin = new WheelSafeSpinBox(size_row);
    canvas_height_spin->setRange(MIN_CANVAS_SIDE, MAX_CANVAS_HEIGHT);
    canvas_height_spin->setValue(720);
    canvas_height_spin->setProperty("flatNumeric", true);
    size_layout->addWidget(canvas_width_spin, 1);
    size_layout->addWidget(new ui::QLabel(QStringLiteral("×"), size_row));
    size_layout->addWidget(canvas_height_spin, 1);
    canvas_form->addRow(QStringLiteral("サイズ"), size_row);
    canvas_color_button = new ui::QPushButton(canvas_body);
    canvas_form->addRow(QStringLiteral("背景"), canvas_color_button);
    scale_layers_checkbox = new ui::QCheckBox(QStringLiteral("変更時にレイヤーも比率調整"), canvas_body);
    scale_layers_checkbox->setChecked(true);
    canvas_form->addRow(scale_layers_checkbox);
    snap_checkbox = new ui::QCheckBox(QStringLiteral("移動時にキャンバス枠・中央へスナップ"), canvas_body);
    snap_checkbox->setChecked(true);
    canvas_form->addRow(snap_checkbox);
    add_section(QStringLiteral("canvas"), QStringLiteral("キャンバス"), canvas_body);

    // Frame rate.
    auto *fps_body = row_widget(nullptr);
    ui::QFormLayout *fps_form = page_form(fps_body);
    sequence_fps_combo = new WheelSafeComboBox(fps_body);
    for (const auto &preset : sequence_timecode::FPS_PRESETS) sequence_fps_combo->addRawItem(preset.label);
    sequence_fps_combo->setCurrentText(QStringLiteral("29.97 fps"));
    sequence_fps_combo->setToolTip(QStringLiteral("タイムコード、1フレーム移動、書き出し合成の基準FPSです。"));
    fps_form->addRow(QStringLiteral("FPS"), sequence_fps_combo);
    fps_form->addRow(note_label(QStringLiteral("変更は下部の『シーケンスを適用』を押すまで反映されません。"), fps_body));
    add_section(QStringLiteral("fps"), QStringLiteral("フレームレート"), fps_body);

    // Timecode.
    auto *timecode_body = row_widget(nullptr);
    ui::QFormLayout *timecode_form = page_form(timecode_body);
    sequence_timecode_combo = new WheelSafeComboBox(timecode_body);
    sequence_timecode_combo->addRawItems({QStringLiteral("NDF"), QStringLiteral("DF")});
    sequence_timecode_combo->setToolTip(
        QStringLiteral("DFは29.97fps／59.94fpsのみ選択できます。映像フレームは削除しません。"));
    timecode_form->addRow(QStringLiteral("表示方式"), sequence_timecode_combo);
    timecode_form->addRow(
        note_label(QStringLiteral("DFはフレーム番号表示だけを調整します。実際の映像フレーム数は変わりません。"), timecode_body));
    add_section(QStringLiteral("timecode"), QStringLiteral("タイムコード"), timecode_body);

    // Still display time (stored at once, never staged).
    auto *still_body = row_widget(nullptr);
    ui::QFormLayout *still_form = page_form(still_body);
    default_still_duration_spin = new WheelSafeDoubleSpinBox(still_body);
    default_still_duration_spin->setRange(0.1, 3600.0);
    default_still_duration_spin->setDecimals(3);
    default_still_duration_spin->setSingleStep(0.5);
    default_still_duration_spin->setSuffix(QStringLiteral(" 秒"));
    default_still_duration_spin->setValue(default_still_duration_ms / 1000.0);
    default_still_duration_spin->setToolTip(
        QStringLiteral("これから追加する画像クリップだけに使用します。既存クリップの長さは変わりません。"));
    still_form->addRow(QStringLiteral("既定の表示時間"), default_still_duration_spin);
    still_form->addRow(note_label(QStringLiteral("変更は新しく追加する画像にだけ適用されます。"), still_body));
    add_section(QStringLiteral("still"), QStringLiteral("静止画"), still_body);

    // Preview audio sync.
    auto *preview_body = row_widget(nullptr);
    ui::QFormLayout *preview_form = page_form(preview_body);
    auto *sync_row = row_widget(preview_body);
    auto *sync_layout = new QHBoxLayout(sync_row);
    sync_layout->setContentsMargins(0, 0, 0, 0);
    audio_sync_accuracy_combo = new WheelSafeComboBox(sync_row);
    for (const AudioSyncOption &option : PREVIEW_AUDIO_SYNC_OPTIONS())
        audio_sync_accuracy_combo->addItem(option.label, option.key);
    audio_sync_accuracy_combo->setCurrentIndex(0);
    audio_sync_accuracy_combo->setMinimumWidth(205);
    audio_sync_accuracy_combo->setAccessibleName(QStringLiteral("音声同期精度"));
    const QString sync_tip = QStringLiteral(
        "同じ音声を含むクリップのプレビュー再生位置を合わせます。\n"
        "クリップの配置や書き出しは変更しません。\n"
        "高精度は音声マスターを含め最大4クリップまでです。");
    audio_sync_accuracy_combo->setToolTip(sync_tip);
    auto *info = new ui::QLabel(QStringLiteral("ⓘ"), sync_row);
    info->setToolTip(sync_tip);
    sync_layout->addWidget(audio_sync_accuracy_combo, 1);
    sync_layout->addWidget(info);
    preview_form->addRow(QStringLiteral("音声同期精度"), sync_row);
    add_section(QStringLiteral("preview"), QStringLiteral("プレビュー"), preview_body);
    content_layout->addStretch(1);
    scroll->setWidget(content);
    page_layout->addWidget(scroll, 1);

    // Apply bar, outside the scroll area.
    auto *apply_bar = new ui::QWidget(page);
    apply_bar->setObjectName(QStringLiteral("exportActionBar"));
    auto *apply_layout = new QHBoxLayout(apply_bar);
    apply_layout->setContentsMargins(8, 6, 8, 6);
    sequence_apply_hint = new ui::QLabel(QStringLiteral("変更はまだ適用されていません"), apply_bar);
    sequence_apply_hint->hide();
    apply_sequence_button = new ui::QPushButton(QStringLiteral("シーケンスを適用"), apply_bar);
    apply_sequence_button->setObjectName(QStringLiteral("primaryButton"));
    apply_sequence_button->setMinimumHeight(34);
    apply_sequence_button->setEnabled(false);
    apply_layout->addWidget(sequence_apply_hint);
    apply_layout->addStretch(1);
    apply_layout->addWidget(apply_sequence_button);
    page_layout->addWidget(apply_bar);

    connect(sequence_user_preset_combo, &::QComboBox::currentIndexChanged, this,
            [this] { _update_sequence_user_preset_buttons(); });
    connect(sequence_user_preset_apply_button, &::QPushButton::clicked, this,
            [this] { _apply_selected_sequence_user_preset(); });
    connect(sequence_user_preset_save_button, &::QPushButton::clicked, this,
            [this] { _save_current_sequence_user_preset(); });
    connect(sequence_user_preset_delete_button, &::QPushButton::clicked, this,
            [this] { _delete_selected_sequence_user_preset(); });
    connect(default_still_duration_spin, &::QDoubleSpinBox::editingFinished, this,
            [this] { _persist_default_still_duration(); });
    _refresh_sequence_user_preset_combo();
    _apply_sequence_settings_to_widgets();
    right_tabs->addTab(page, QStringLiteral("シーケンス"));
}

std::tuple<qint64, qint64, QString> MainWindow::_page_sequence_rate_and_mode() const {
    qint64 num = sequence_fps_num, den = sequence_fps_den;
    if (sequence_fps_combo)
        if (const auto pair = fps_pair_for_label(sequence_fps_combo->currentText())) std::tie(num, den) = *pair;
    const QString mode = sequence_timecode_combo ? sequence_timecode_combo->currentText().toUpper() : sequence_timecode_mode;
    return {num, den, mode};
}

void MainWindow::_mark_sequence_settings_pending() {
    if (_document->restoring_snapshot() || !sequence_timecode_combo) return;
    auto [num, den, mode] = _page_sequence_rate_and_mode();
    const bool df_allowed = sequence_timecode::supports_drop_frame(num, den);
    set_combo_item_enabled(sequence_timecode_combo, sequence_timecode_combo->findText(QStringLiteral("DF")), df_allowed);
    if (mode == QStringLiteral("DF") && !df_allowed) {
        mode = QStringLiteral("NDF");
        const bool blocked = sequence_timecode_combo->blockSignals(true);
        sequence_timecode_combo->setCurrentText(mode);
        sequence_timecode_combo->blockSignals(blocked);
    }
    SequenceSettingsValues page{canvas_width_spin->value(), canvas_height_spin->value(),
                                colour_key(_sequence_pending_canvas_color), num, den, mode,
                                _selected_audio_sync_accuracy()};
    SequenceSettingsValues applied{int(canvas_width), int(canvas_height), canvas_color, sequence_fps_num,
                                   sequence_fps_den, sequence_timecode_mode, preview_audio_sync_accuracy};
    _set_sequence_pending_state(sequence_settings_pending(page, applied));
}

void MainWindow::_set_sequence_pending_state(bool pending) {
    _sequence_settings_pending = pending;
    if (apply_sequence_button) apply_sequence_button->setEnabled(pending);
    if (sequence_apply_hint) sequence_apply_hint->setVisible(pending);
}

void MainWindow::_restyle_canvas_color_button(const QColor &colour) {
    if (!canvas_color_button) return;
    canvas_color_button->setText(QStringLiteral("背景色：") + colour.name(QColor::HexRgb).toUpper());
    const QString text_colour = colour.lightness() < 128 ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
    canvas_color_button->setStyleSheet(QStringLiteral("background:") + colour.name(QColor::HexRgb) +
                                       QStringLiteral("; color:") + text_colour + QStringLiteral(";"));
}

void MainWindow::_apply_sequence_settings_to_widgets() {
    if (!sequence_fps_combo) return;
    {
        const QList<::QObject *> blocked_widgets = {sequence_fps_combo, sequence_timecode_combo,
                                                    audio_sync_accuracy_combo, canvas_preset_combo,
                                                    canvas_width_spin, canvas_height_spin};
        QList<bool> previous;
        for (::QObject *object : blocked_widgets) previous << object->blockSignals(true);
        const QString label = _sequence_fps_label();
        if (sequence_fps_combo->findText(label) >= 0) sequence_fps_combo->setCurrentText(label);
        const bool df_allowed = sequence_timecode::supports_drop_frame(sequence_fps_num, sequence_fps_den);
        if (!df_allowed) sequence_timecode_mode = QStringLiteral("NDF");
        sequence_timecode_combo->setCurrentText(sequence_timecode_mode);
        set_combo_item_enabled(sequence_timecode_combo, sequence_timecode_combo->findText(QStringLiteral("DF")),
                               df_allowed);
        const int sync_index = audio_sync_accuracy_combo->findData(preview_audio_sync_accuracy);
        audio_sync_accuracy_combo->setCurrentIndex(sync_index >= 0 ? sync_index : 0);
        const int width = std::max<qint64>(MIN_CANVAS_SIDE, canvas_width);
        const int height = std::max<qint64>(MIN_CANVAS_SIDE, canvas_height);
        const QString preset = canvas_preset_name_for_size(width, height);
        canvas_preset_combo->setCurrentText(preset);
        canvas_width_spin->setValue(width);
        canvas_height_spin->setValue(height);
        const bool custom = preset == CUSTOM_CANVAS_PRESET;
        canvas_width_spin->setEnabled(custom);
        canvas_height_spin->setEnabled(custom);
        for (int i = 0; i < blocked_widgets.size(); ++i) blocked_widgets.at(i)->blockSignals(previous.at(i));
    }
    _sequence_pending_canvas_color = QColor(canvas_color);
    _restyle_canvas_color_button(_sequence_pending_canvas_color);
    // The timeline takes the rate and mode with the timeline widget
    // (set_sequence_timecode).
    _update_metrics_frame_budget();
    _update_project_position_ui(true);
    _set_sequence_pending_state(false);
}

void MainWindow::_apply_sequence_settings() {
    const bool has_sequence = video_info.has_value();
    auto [num, den, mode] = _page_sequence_rate_and_mode();
    if (mode == QStringLiteral("DF") && !sequence_timecode::supports_drop_frame(num, den)) {
        mode = QStringLiteral("NDF");
        const bool blocked = sequence_timecode_combo->blockSignals(true);
        sequence_timecode_combo->setCurrentText(mode);
        sequence_timecode_combo->blockSignals(blocked);
        statusBar()->showMessage(QStringLiteral("DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。"), 5000);
    }
    const QString sync_key = _selected_audio_sync_accuracy();
    const int new_width = canvas_width_spin->value();
    const int new_height = canvas_height_spin->value();
    const qint64 old_width = std::max<qint64>(1, canvas_width);
    const qint64 old_height = std::max<qint64>(1, canvas_height);
    const bool canvas_changed = new_width != old_width || new_height != old_height ||
                                colour_key(_sequence_pending_canvas_color) != colour_key(QColor(canvas_color));
    const bool timing_changed = num != sequence_fps_num || den != sequence_fps_den || mode != sequence_timecode_mode;
    const bool sync_changed = sync_key != preview_audio_sync_accuracy;
    if (!canvas_changed && !timing_changed && !sync_changed) {
        if (!has_sequence) _empty_sequence_settings_touched = true;
        _set_sequence_pending_state(false);
        return;
    }
    if (timing_changed && has_sequence && !_document->restoring_snapshot() &&
        !_ask_question(QStringLiteral("シーケンス設定を変更"),
                       QStringLiteral("シーケンスのFPSまたはタイムコード方式を変更しますか？\n\n"
                                      "タイムコード表示とフレーム境界が変わる場合があります。"))) {
        _apply_sequence_settings_to_widgets();
        return;
    }
    const double started_at = _now();
    sequence_fps_num = num;
    sequence_fps_den = den;
    sequence_timecode_mode = mode;
    preview_audio_sync_accuracy = sync_key;

    // The canvas: an active crop is finished first; clips follow a new size
    // when scaling is on.
    _finish_canvas_crop_mode();
    if (scale_layers_checkbox->isChecked() && !layers.isEmpty() &&
        (new_width != old_width || new_height != old_height)) {
        const double sx = double(new_width) / double(old_width);
        const double sy = double(new_height) / double(old_height);
        layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime) scale_layer_geometry(runtime->state, sx, sy);
        });
    }
    canvas_color = colour_key(_sequence_pending_canvas_color);
    canvas_width = new_width;
    canvas_height = new_height;
    // The canvas widget and its items take the new size, colour and geometry.
    _apply_canvas_settings(false, false);

    _apply_sequence_settings_to_widgets();
    _sync_independent_sequence_info();
    if (!has_sequence) _empty_sequence_settings_touched = true;
    if (sync_changed) _reset_preview_audio_sync_runtime(true);
    if (has_sequence && !_document->restoring_snapshot()) {
        _commit_history(sequence_settings_history_label(new_width, new_height, sequence_fps_combo->currentText(),
                                                        mode, _audio_sync_accuracy_label(sync_key)));
        _record_operation_metric(QStringLiteral("sequence-settings"), started_at,
                                 QStringLiteral("canvas=%1x%2 fps=%3/%4 mode=%5 audio_sync=%6")
                                     .arg(new_width)
                                     .arg(new_height)
                                     .arg(num)
                                     .arg(den)
                                     .arg(mode, sync_key),
                                 8.0);
        _mark_project_dirty();
    }
    statusBar()->showMessage(QStringLiteral("シーケンス設定を適用しました。"), 4000);
}

bool MainWindow::_initialize_independent_still_sequence(const QString &first_image_path, qint64 duration_ms) {
    if (video_info) return false;
    if (!layers.isEmpty()) throw Error(QStringLiteral("シーケンス未作成の状態に既存クリップがあります。"));
    _advance_project_generation();
    if (!_empty_sequence_settings_touched) {
        sequence_fps_num = DEFAULT_STILL_SEQUENCE_FPS_NUM;
        sequence_fps_den = DEFAULT_STILL_SEQUENCE_FPS_DEN;
        sequence_timecode_mode = DEFAULT_STILL_SEQUENCE_TIMECODE_MODE;
        canvas_width = DEFAULT_STILL_SEQUENCE_WIDTH;
        canvas_height = DEFAULT_STILL_SEQUENCE_HEIGHT;
    }
    input_path.reset();
    VideoInfo placeholder;
    placeholder.duration_ms = std::max<qint64>(1, duration_ms);
    placeholder.width = std::max<qint64>(16, canvas_width);
    placeholder.height = std::max<qint64>(16, canvas_height);
    placeholder.fps = double(sequence_fps_num) / double(std::max<qint64>(1, sequence_fps_den));
    video_info = placeholder;
    media_import->references.saved_reference_media = Json{{"duration_ms", placeholder.duration_ms},
                                           {"width", placeholder.width},
                                           {"height", placeholder.height},
                                           {"audio_stream_count", 0}};
    media_import->references.reference_source_id.clear();
    sequence_duration_floor_ms = 0;
    project_duration_ms = 0;
    project_position_ms = 0;
    if (position_slider) position_slider->setRange(0, int(std::min<qint64>(placeholder.duration_ms, INT_MAX)));
    // The timeline takes the placeholder duration and drops its waveform
    // with the timeline widget.
    if (source_name_label) source_name_label->setText(QStringLiteral("画像シーケンス"));
    if (source_info_label) source_info_label->setRawText(independent_sequence_info_text(placeholder, sequence_timecode_mode));
    // The export page fills an empty output name from the image's stem.
    (void)first_image_path;
    _apply_sequence_settings_to_widgets();
    _set_export_enabled(false);
    _update_metrics_frame_budget();
    return true;
}

void MainWindow::_sync_independent_sequence_info(bool update_ui) {
    if (!video_info || input_path) return;
    video_info->duration_ms = std::max<qint64>(1, project_duration_ms);
    video_info->width = std::max<qint64>(16, canvas_width);
    video_info->height = std::max<qint64>(16, canvas_height);
    video_info->fps = double(sequence_fps_num) / double(std::max<qint64>(1, sequence_fps_den));
    video_info->has_audio = false;
    video_info->audio_streams.clear();
    media_import->references.saved_reference_media = Json{{"duration_ms", video_info->duration_ms},
                                           {"width", video_info->width},
                                           {"height", video_info->height},
                                           {"audio_stream_count", 0}};
    if (update_ui && source_info_label)
        source_info_label->setRawText(independent_sequence_info_text(*video_info, sequence_timecode_mode));
}

// ---- Sequence user presets --------------------------------------------------

Json MainWindow::_load_user_preset_store(const QString &kind) const {
    const QString key = kind == QStringLiteral("sequence") ? SEQUENCE_PRESET_SETTINGS_KEY
                                                           : QStringLiteral("v14/user_presets/") + kind;
    const QVariant value = _ui_settings()->value(key);
    const QString text = value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                                : value.toString();
    return user_preset_store_from_text(text);
}

void MainWindow::_save_user_preset_store(const QString &kind, const Json &store) {
    const QString key = kind == QStringLiteral("sequence") ? SEQUENCE_PRESET_SETTINGS_KEY
                                                           : QStringLiteral("v14/user_presets/") + kind;
    auto settings = _ui_settings();
    settings->setValue(key, user_preset_store_text(store));
    settings->sync();
}

std::optional<QString> MainWindow::_prompt_user_preset_name(const QString &title, const QString &proposed) {
    std::optional<QString> typed;
    if (_preset_name_prompt) {
        typed = _preset_name_prompt(title, proposed);
    } else {
        bool ok = false;
        const QString text = ui::QInputDialog::getText(this, title, QStringLiteral("プリセット名："), ::QLineEdit::Normal,
                                                       normalized_user_preset_name(proposed), &ok);
        if (ok) typed = text;
    }
    if (!typed) return std::nullopt;
    const QString name = normalized_user_preset_name(*typed);
    if (name.isEmpty()) {
        _show_warning(title, QStringLiteral("プリセット名を入力してください。"));
        return std::nullopt;
    }
    return name;
}

// Message boxes of the page.  Their texts can carry preset names typed by
// the user, so they are shown as plain text.
bool MainWindow::_ask_question(const QString &title, const QString &text) {
    if (_question_answer) return _question_answer(title, text);
    ui::QMessageBox box(this);
    box.setIcon(::QMessageBox::Question);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(::QMessageBox::Yes | ::QMessageBox::No);
    box.setDefaultButton(::QMessageBox::No);
    return box.exec() == ::QMessageBox::Yes;
}

void MainWindow::_show_warning(const QString &title, const QString &text) {
    if (_warning_shown) {
        _warning_shown(title, text);
        return;
    }
    ui::QMessageBox box(this);
    box.setIcon(::QMessageBox::Warning);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.exec();
}

Json MainWindow::_current_sequence_user_preset_payload() const {
    const auto [num, den, mode] = _page_sequence_rate_and_mode();
    SequenceSettingsValues page{canvas_width_spin->value(), canvas_height_spin->value(),
                                colour_key(_sequence_pending_canvas_color), num, den, mode, preview_audio_sync_accuracy};
    return sequence_user_preset_payload(page, _current_default_still_duration_ms());
}

std::optional<Json> MainWindow::_normalized_sequence_user_preset_payload(const Json &stored) {
    return normalized_sequence_user_preset_payload(stored);
}

void MainWindow::_refresh_sequence_user_preset_combo(const std::optional<QString> &selected_name) {
    if (!sequence_user_preset_combo) return;
    const Json store = _load_user_preset_store(QStringLiteral("sequence"));
    const QString wanted =
        normalized_user_preset_name(selected_name.value_or(sequence_user_preset_combo->currentData().toString()));
    const bool blocked = sequence_user_preset_combo->blockSignals(true);
    sequence_user_preset_combo->clear();
    sequence_user_preset_combo->addItem(QStringLiteral("プリセットを選択"), QString());
    for (const QString &name : sorted_user_preset_names(store)) sequence_user_preset_combo->addRawItem(name, name);
    int index = 0;
    if (const auto stored = matching_user_preset_name(store, wanted); stored && !wanted.isEmpty())
        index = std::max(0, sequence_user_preset_combo->findData(*stored));
    sequence_user_preset_combo->setCurrentIndex(index);
    sequence_user_preset_combo->blockSignals(blocked);
    _update_sequence_user_preset_buttons();
}

void MainWindow::_update_sequence_user_preset_buttons() {
    if (!sequence_user_preset_combo) return;
    const bool selected = !normalized_user_preset_name(sequence_user_preset_combo->currentData().toString()).isEmpty();
    sequence_user_preset_apply_button->setEnabled(selected);
    sequence_user_preset_delete_button->setEnabled(selected);
    sequence_user_preset_save_button->setEnabled(true);
}

void MainWindow::_save_current_sequence_user_preset() {
    const QString title = QStringLiteral("シーケンス・静止画プリセット");
    const auto name = _prompt_user_preset_name(QStringLiteral("シーケンス・静止画プリセットを保存"),
                                               sequence_user_preset_combo->currentData().toString());
    if (!name) return;
    const auto payload = _normalized_sequence_user_preset_payload(_current_sequence_user_preset_payload());
    if (!payload) {
        _show_warning(title, QStringLiteral("現在の設定をプリセットとして保存できません。"));
        return;
    }
    Json store = _load_user_preset_store(QStringLiteral("sequence"));
    const PresetSavePlan plan = plan_user_preset_save(store, *name);
    if (plan.check == PresetSaveCheck::StoreFull) {
        _show_warning(title, QStringLiteral("保存できるプリセットは100件までです。"));
        return;
    }
    if (plan.check == PresetSaveCheck::Overwrite &&
        !_ask_question(QStringLiteral("シーケンス・静止画プリセットを上書き"),
                       _format_template(QStringLiteral("「{0}」を現在の設定で上書きしますか？"), {*plan.existing_name})))
        return;
    put_user_preset(store, *name,
                    sequence_user_preset_record(*payload, QDateTime::currentDateTime().toOffsetFromUtc(
                                                              QDateTime::currentDateTime().offsetFromUtc())
                                                              .toString(Qt::ISODate)));
    _save_user_preset_store(QStringLiteral("sequence"), store);
    _refresh_sequence_user_preset_combo(*name);
    statusBar()->showMessage(
        _format_template(QStringLiteral("シーケンス・静止画プリセット「{0}」を保存しました。"), {*name}), 4000);
}

void MainWindow::_delete_selected_sequence_user_preset() {
    const QString selected = normalized_user_preset_name(sequence_user_preset_combo->currentData().toString());
    if (selected.isEmpty()) return;
    Json store = _load_user_preset_store(QStringLiteral("sequence"));
    const auto stored = matching_user_preset_name(store, selected);
    if (!stored) {
        _refresh_sequence_user_preset_combo();
        return;
    }
    if (!_ask_question(QStringLiteral("シーケンス・静止画プリセットを削除"),
                       _format_template(QStringLiteral("「{0}」を削除しますか？"), {*stored})))
        return;
    store.erase(stored->toStdString());
    _save_user_preset_store(QStringLiteral("sequence"), store);
    _refresh_sequence_user_preset_combo(QString());
    statusBar()->showMessage(
        _format_template(QStringLiteral("シーケンス・静止画プリセット「{0}」を削除しました。"), {*stored}), 3500);
}

void MainWindow::_apply_selected_sequence_user_preset() {
    const QString selected = normalized_user_preset_name(sequence_user_preset_combo->currentData().toString());
    if (selected.isEmpty()) return;
    const Json store = _load_user_preset_store(QStringLiteral("sequence"));
    const auto stored = matching_user_preset_name(store, selected);
    std::optional<Json> payload;
    if (stored)
        if (const auto data = user_preset_record_payload(store.at(stored->toStdString()), SEQUENCE_PRESET_RECORD_FORMAT))
            payload = _normalized_sequence_user_preset_payload(*data);
    if (!payload) {
        _show_warning(QStringLiteral("シーケンス・静止画プリセット"),
                      QStringLiteral("プリセットデータが壊れているため適用できません。"));
        return;
    }
    const int remembered_ms = _current_default_still_duration_ms();
    const int width = int((*payload)["canvas"]["width"].get<std::int64_t>());
    const int height = int((*payload)["canvas"]["height"].get<std::int64_t>());
    const qint64 num = (*payload)["sequence"]["fps_num"].get<std::int64_t>();
    const qint64 den = (*payload)["sequence"]["fps_den"].get<std::int64_t>();
    const QString mode = json_qstring((*payload)["sequence"]["timecode_mode"]);
    const QString colour = json_qstring((*payload)["canvas"]["color"]);
    const int still_ms = int((*payload)["still_duration_ms"].get<std::int64_t>());
    {
        const QList<::QObject *> blocked_widgets = {canvas_preset_combo, canvas_width_spin, canvas_height_spin,
                                                    sequence_fps_combo, sequence_timecode_combo,
                                                    default_still_duration_spin};
        QList<bool> previous;
        for (::QObject *object : blocked_widgets) previous << object->blockSignals(true);
        const QString preset = canvas_preset_name_for_size(width, height);
        canvas_preset_combo->setCurrentText(preset);
        canvas_width_spin->setValue(width);
        canvas_height_spin->setValue(height);
        canvas_width_spin->setEnabled(preset == CUSTOM_CANVAS_PRESET);
        canvas_height_spin->setEnabled(preset == CUSTOM_CANVAS_PRESET);
        sequence_fps_combo->setCurrentText(::velmora::_sequence_fps_label(num, den));
        sequence_timecode_combo->setCurrentText(mode);
        default_still_duration_spin->setValue(still_ms / 1000.0);
        for (int i = 0; i < blocked_widgets.size(); ++i) blocked_widgets.at(i)->blockSignals(previous.at(i));
    }
    _sequence_pending_canvas_color = QColor(colour);
    _restyle_canvas_color_button(_sequence_pending_canvas_color);
    _mark_sequence_settings_pending();
    if (_sequence_settings_pending || !video_info) _apply_sequence_settings();
    const bool applied = canvas_width == width && canvas_height == height && sequence_fps_num == num &&
                         sequence_fps_den == den && sequence_timecode_mode == mode &&
                         colour_key(QColor(canvas_color)) == colour;
    if (applied) {
        _persist_default_still_duration();
        statusBar()->showMessage(
            _format_template(QStringLiteral("シーケンス・静止画プリセット「{0}」を適用しました。"), {*stored}), 4500);
        return;
    }
    const bool blocked = default_still_duration_spin->blockSignals(true);
    default_still_duration_spin->setValue(remembered_ms / 1000.0);
    default_still_duration_spin->blockSignals(blocked);
    default_still_duration_ms = remembered_ms;
    statusBar()->showMessage(QStringLiteral("シーケンス・静止画プリセットの適用を取り消しました。"), 4500);
}

// ---- Preview audio sync ----------------------------------------------------

QString MainWindow::_audio_sync_accuracy_label(const QString &mode) { return audio_sync_accuracy_label(mode); }

QString MainWindow::_selected_audio_sync_accuracy() const {
    if (!audio_sync_accuracy_combo) return QStringLiteral("auto");
    const QString key = audio_sync_accuracy_combo->currentData().toString().toLower();
    return is_preview_audio_sync_key(key) ? key : QStringLiteral("auto");
}

QString MainWindow::_effective_preview_audio_sync_accuracy() const {
    if (!_preview->_preview_audio_sync_forced_mode.isEmpty()) return _preview->_preview_audio_sync_forced_mode;
    const QString key = preview_audio_sync_accuracy.toLower();
    return is_preview_audio_sync_key(key) ? key : QStringLiteral("auto");
}

void MainWindow::_show_preview_audio_sync_status(const QString &token, const QString &message) {
    if (token == _preview->_preview_audio_sync_last_status_token) return;
    _preview->_preview_audio_sync_last_status_token = token;
    if (!message.isEmpty()) statusBar()->showMessage(velmora::tr(message), 4000);
    if (_diagnostics->enabled())
        _append_performance_log(QStringLiteral("preview-audio-sync-status | token=%1 mode=%2")
                                    .arg(token, _effective_preview_audio_sync_accuracy()));
}

void MainWindow::_reset_preview_audio_sync_runtime(bool resync) {
    if (_preview->_preview_audio_sync_timer) _preview->_preview_audio_sync_timer->stop();
    // Playback releases each clip's sync hold and destroys the detached audio
    // players here once it exists.
    _preview->_preview_audio_sync_group_ids.clear();
    _preview->_preview_detached_audio_ids.clear();
    _preview->_preview_audio_sync_offsets.clear();
    _preview->_preview_audio_sync_scores.clear();
    _preview->_preview_audio_sync_pending_ids.clear();
    _preview->_preview_audio_sync_starting = resync && _preview->project_playing;
    _preview->_preview_audio_sync_last_status_token.clear();
}

// ---- Canvas controls of the page --------------------------------------------

void MainWindow::_on_canvas_preset_changed(const QString &name) {
    if (!canvas_width_spin) return;
    const bool custom = name == CUSTOM_CANVAS_PRESET;
    canvas_width_spin->setEnabled(custom);
    canvas_height_spin->setEnabled(custom);
    if (const auto size = canvas_preset_size(name)) {
        canvas_width_spin->setValue(size->width());
        canvas_height_spin->setValue(size->height());
    }
}

void MainWindow::choose_canvas_color() {
    QColor colour;
    if (_canvas_color_dialog) {
        colour = _canvas_color_dialog(_sequence_pending_canvas_color).value_or(QColor());
    } else {
        colour = ui::QColorDialog::getColor(_sequence_pending_canvas_color, this, QStringLiteral("キャンバス背景色"));
    }
    if (!colour.isValid()) return;
    _sequence_pending_canvas_color = colour;
    _restyle_canvas_color_button(colour);
    _mark_sequence_settings_pending();
}

// ---- Still display time -----------------------------------------------------

int MainWindow::_load_default_still_duration_ms() {
    auto settings = _ui_settings();
    const QVariant stored = settings->value(STILL_DURATION_SETTINGS_KEY);
    // An absent key is the default and stays absent; a stored value is
    // rewritten only when it does not round to what is used (unreadable or
    // out of range), so a user's file is not touched for nothing.
    if (!stored.isValid()) return DEFAULT_STILL_DURATION_MS;
    const int normalized = normalized_still_duration_ms(Json(stored.toString().toStdString()));
    bool readable = false;
    const double read = stored.toString().trimmed().toDouble(&readable);
    if (!readable || !std::isfinite(read) || round_half_even(read) != double(normalized))
        settings->setValue(STILL_DURATION_SETTINGS_KEY, normalized);
    return normalized;
}

int MainWindow::_current_default_still_duration_ms() const {
    if (!default_still_duration_spin) return normalized_still_duration_ms(Json(default_still_duration_ms));
    return normalized_still_duration_ms(Json(default_still_duration_spin->value() * 1000.0));
}

void MainWindow::_persist_default_still_duration() {
    default_still_duration_ms = _current_default_still_duration_ms();
    auto settings = _ui_settings();
    settings->setValue(STILL_DURATION_SETTINGS_KEY, default_still_duration_ms);
    settings->sync();
}

}  // namespace velmora
