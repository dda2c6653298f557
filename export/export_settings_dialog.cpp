/*
 * Builds the export settings dialog and moves values between its controls and OutputSettings, with
 * free functions that work out which controls are enabled and what the summary says. Those
 * functions take plain values and touch no widget; apply_enabling, apply_summary and
 * show_summary_source put their results on screen. show_settings fills the controls with signals
 * blocked, settings_over reads them back over a base, and apply_preset overwrites those a preset
 * defines. The controls are the shared state, so enabled states and summary texts stay as they
 * were until the matching apply method is called again. File and folder pickers go through
 * replaceable functions.
 */
#include "export/export_settings_dialog.h"

#include "export/export_settings.h"
#include "i18n/localization.h"
#include "media/media_values.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

namespace velmora {

// Derives the flags from the preset, profile, choice and rate mode alone, so it has to be run
// again, and its result applied, after any of these changes.
ExportControlEnabling export_control_enabling(const QString &preset_name, const ExportProfile &profile,
                                              const ExportEncoderChoice &choice, const QString &rate_mode) {
    // A named preset fixes the values, so the controls it governs are locked unless the custom
    // preset is selected.
    const bool custom = preset_name == CUSTOM_EXPORT_PRESET_NAME;
    const bool rate_control = choice.rate_control;
    const bool quality_mode = rate_mode == RATE_MODE_QUALITY;
    ExportControlEnabling enabling;
    enabling.resolution = custom;
    // With a single candidate there is nothing to pick, so the pull-down stays locked even for the
    // custom preset.
    enabling.encoder = custom && profile.video_encoder_candidates.size() > 1;
    enabling.speed_and_rate_mode = custom && rate_control;
    // The bitrate pull-down opens for AAC alone; profiles with another audio encoder keep it
    // locked.
    enabling.audio_bitrate = custom && profile.audio_encoder == QLatin1String("aac");
    // Quality and bitrate exclude each other: custom with rate control in quality mode opens the
    // first and locks the second. An encoder without rate control locks both.
    enabling.quality = custom && rate_control && quality_mode;
    enabling.bitrate = custom && rate_control && !quality_mode;
    // Depends on the profile alone, so this box can be changed under a named preset as well.
    enabling.faststart = profile.faststart_allowed;
    return enabling;
}

// Turns the queue, folder and sequence name into finished, translated texts, so the widgets that
// show them must not translate them again.
ExportSummaryTexts export_summary_texts(const ExportSummaryInput &input) {
    ExportSummaryTexts texts;
    texts.count = int(input.queue.size());
    std::int64_t total = 0;
    // An item whose end lies before its start adds nothing instead of shortening the total, but is
    // still counted. Items of 1000 to 4000 and 5000 to 4500 give 2 items and 3000 ms.
    for (const ExportQueueItem &item : input.queue) total += std::max<std::int64_t>(0, item.end_ms - item.start_ms);
    // Without a formatter the plain number of milliseconds is shown.
    const auto time = [&](std::int64_t ms) { return input.format_time ? input.format_time(ms) : QString::number(ms); };
    const QString folder = input.folder_text.trimmed();
    texts.queue_line = texts.count == 0 ? tr(QStringLiteral("キューは空です"))
                                        : tr_count(QStringLiteral("{0}件 / 合計 {1}"), texts.count, texts.count, time(total));
    texts.folder_line = tr_format(QStringLiteral("保存先：{0}"), folder.isEmpty() ? tr(QStringLiteral("未設定")) : folder);
    // The tooltip keeps the bare path and is empty when no folder is set, while the line above
    // then says 未設定.
    texts.folder_tooltip = folder;
    const QString name = input.sequence_name.trimmed();
    // 未選択 is the name export_summary_source gives when there is no reference, so it counts as no
    // name and the headline shows the prompt.
    texts.headline = (name.isEmpty() || name == QStringLiteral("未選択"))
                         ? tr(QStringLiteral("素材を読み込むと出力情報を表示します"))
                         : name;
    texts.detail_line = tr_format(QStringLiteral("タイムライン {0}  /  キュー {1}件"), time(input.project_duration_ms), texts.count);
    texts.queue_button_text = tr_format(QStringLiteral("キューを書き出す（{0}件）"), texts.count);
    return texts;
}

// Tells five states apart: a video still being opened, nothing loaded, a sequence without a
// reference video, an offline reference and an available one. Each returns as soon as it is
// recognized, so the order of the tests matters.
ExportSummarySource export_summary_source(const std::optional<QString> &reference_path,
                                          const std::optional<VideoInfo> &reference, const QString &timecode_mode,
                                          bool reference_offline) {
    ExportSummarySource facts;
    // Has to come before the plain test for a missing reference, or a video being opened would be
    // reported as 未選択.
    if (!reference && reference_path && !reference_path->isEmpty()) {
        // A video being opened: its probe has not answered yet.
        facts.name = QFileInfo(*reference_path).fileName();
        facts.name_is_file = true;
        facts.info = tr(QStringLiteral("解析中…"));
        return facts;
    }
    if (!reference) {
        // The name stays an untranslated source text with name_is_file left unset, and
        // show_summary_source picks the label call by that flag.
        facts.name = QStringLiteral("未選択");
        facts.info = QStringLiteral("－");
        return facts;
    }
    const QString size = QStringLiteral("%1×%2").arg(reference->width).arg(reference->height);
    // A reference without a path describes an independent sequence: size and rate are known, but
    // there is no file to name.
    if (!reference_path || reference_path->isEmpty()) {
        facts.name = QStringLiteral("画像シーケンス");
        facts.info = QStringLiteral("%1 / %2 fps %3\n").arg(size).arg(reference->fps, 0, 'f', 3).arg(timecode_mode) +
                     tr(QStringLiteral("基準動画を使用しない独立シーケンス"));
        return facts;
    }
    facts.name = QFileInfo(*reference_path).fileName();
    facts.name_is_file = true;
    // Returns before the size, rate and audio line is made, so an offline file shows its name and
    // this notice alone.
    if (reference_offline) {
        facts.info = tr(QStringLiteral("基準素材はオフラインです。保存済みのシーケンス情報で復元します。"));
        return facts;
    }
    // A rate of zero or less is shown as unknown; 29.97 is shown as "29.970 fps".
    const QString rate = reference->fps > 0.0 ? QStringLiteral("%1 fps").arg(reference->fps, 0, 'f', 3)
                                              : tr(QStringLiteral("fps不明"));
    // The texts are filled in by one arg call, so a percent sign followed by a digit inside one of
    // them is not taken for a placeholder.
    facts.info = QStringLiteral("%1 / %2\n%3 / %4")
                     .arg(size, rate, media::format_ms(double(reference->duration_ms)),
                          tr(reference->has_audio ? QStringLiteral("音声あり") : QStringLiteral("音声なし")));
    return facts;
}

// Swaps the last extension for the profile's, which is appended as it stands and so must bring its
// own dot. With ".mp4", "clip.final.mov" becomes "clip.final.mp4" and "clip" becomes "clip.mp4". A
// leading dot does not start an extension, so ".clip" becomes ".clip.mp4".
QString output_file_name_for_profile(const QString &chosen_file_name, const ExportProfile &profile) {
    const QString name = QFileInfo(chosen_file_name).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return (dot > 0 ? name.left(dot) : name) + profile.extension;
}

// The system's pickers, used through the same interface as any replacement given to the
// constructor. Titles arrive as source texts and are translated here, while the filter is passed
// on as received.
ExportSettingsDialog::Choosers ExportSettingsDialog::default_choosers() {
    Choosers choosers;
    choosers.directory = [](::QWidget *parent, const QString &title, const QString &folder) {
        // The qualifier is needed because inside this class a bare tr would find the one inherited
        // from QObject.
        return ::QFileDialog::getExistingDirectory(parent, velmora::tr(title), folder);
    };
    choosers.save_file = [](::QWidget *parent, const QString &title, const QString &path, const QString &filter) {
        return ::QFileDialog::getSaveFileName(parent, velmora::tr(title), path, filter);
    };
    return choosers;
}

namespace {
// The parent owns the label. The object name is a default, which the constructor replaces for the
// profile note and the preset description.
ui::QLabel *muted(const QString &text, ::QWidget *parent) {
    auto *label = new ui::QLabel(text, parent);
    label->setObjectName(QStringLiteral("mutedLabel"));
    label->setWordWrap(true);
    return label;
}
// Items carry no data, so these pull-downs are set and read by their text. The profile and encoder
// pull-downs are filled by hand because they need a key with each item.
WheelSafeComboBox *combo(const QString &name, const QStringList &items, ::QWidget *parent) {
    auto *box = new WheelSafeComboBox(parent);
    box->setObjectName(name);
    for (const QString &item : items) box->addItem(item);
    return box;
}
}  // namespace

// Creates the widgets and their starting values. The parent of each widget owns it, so nothing is
// deleted by hand, and the close button's click is the one signal connected here; reactions to the
// other controls must be connected elsewhere.
ExportSettingsDialog::ExportSettingsDialog(::QWidget *parent, Choosers choosers)
    : ui::QDialog(parent), _choosers(std::move(choosers)) {
    setWindowTitle(QStringLiteral("書き出し設定"));
    setModal(true);
    _fit_dialog_to_available_screen(this, DialogFitOptions{QSize(980, 720), QSize(720, 540), 72, std::nullopt});

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(10, 10, 10, 10);
    root->setSpacing(8);
    auto *body = new QHBoxLayout;
    body->setSpacing(10);
    // The stretch gives spare height to the body, so the row of buttons added at the end keeps its
    // natural height.
    root->addLayout(body, 1);

    auto *scroll = new ::QScrollArea(this);
    // The content follows the width of the viewport. With the horizontal scroll bar off, content
    // wider than that could not be reached, hence the minimum width below.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(540);
    auto *content = new ui::QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(4, 4, 8, 4);
    column->setSpacing(8);
    scroll->setWidget(content);
    // Shares the width 3 to 2 with the summary frame added further down.
    body->addWidget(scroll, 3);

    // User presets: the row is filled by the user preset code.
    auto *user_group = new ui::QGroupBox(QStringLiteral("ユーザープリセット"), content);
    auto *user_layout = new QVBoxLayout(user_group);
    auto *user_row = new QHBoxLayout;
    export_user_preset_combo = new WheelSafeComboBox(user_group);
    export_user_preset_combo->setObjectName(QStringLiteral("export_user_preset_combo"));
    export_user_preset_apply_button = new ui::QPushButton(QStringLiteral("適用"), user_group);
    export_user_preset_save_button = new ui::QPushButton(QStringLiteral("保存"), user_group);
    export_user_preset_delete_button = new ui::QPushButton(QStringLiteral("削除"), user_group);
    user_row->addWidget(export_user_preset_combo, 1);
    user_row->addWidget(export_user_preset_apply_button);
    user_row->addWidget(export_user_preset_save_button);
    user_row->addWidget(export_user_preset_delete_button);
    user_layout->addLayout(user_row);
    user_layout->addWidget(muted(QStringLiteral("出力形式・解像度・FPS・エンコーダー・画質・音声設定を保存します。保存先とファイル名は含みません。"), user_group));
    column->addWidget(user_group);

    auto *video_group = new ui::QGroupBox(QStringLiteral("映像設定"), content);
    auto *video = new ui::QFormLayout(video_group);
    export_profile_combo = new WheelSafeComboBox(video_group);
    export_profile_combo->setObjectName(QStringLiteral("export_profile_combo"));
    // The label is shown and the key is stored as item data; settings_over and show_settings use
    // the key, so labels can change without breaking stored settings.
    for (const ExportProfile &profile : EXPORT_PROFILES()) export_profile_combo->addItem(profile.ui_label(), profile.key);
    export_profile_note = muted({}, video_group);
    export_profile_note->setObjectName(QStringLiteral("export_profile_note"));
    QStringList preset_names;
    for (const ExportPreset &preset : PRESETS()) preset_names.append(preset.name);
    // Presets are identified by their displayed name: apply_preset looks up the current text with
    // export_preset.
    preset_combo = combo(QStringLiteral("preset_combo"), preset_names, video_group);
    preset_description = muted({}, video_group);
    preset_description->setObjectName(QStringLiteral("preset_description"));
    resolution_combo = combo(QStringLiteral("resolution_combo"), EXPORT_RESOLUTION_ITEMS(), video_group);
    fps_combo = combo(QStringLiteral("fps_combo"), EXPORT_FPS_ITEMS(), video_group);
    encoder_combo = new WheelSafeComboBox(video_group);
    encoder_combo->setObjectName(QStringLiteral("encoder_combo"));
    // Lists the choices of all profiles, not just those of the selected one. apply_preset finds a
    // row by key, whereas settings_over and show_settings use the label.
    for (const ExportEncoderChoice &choice : ENCODER_CHOICES()) encoder_combo->addItem(choice.label, choice.key);
    export_speed_combo = combo(QStringLiteral("export_speed_combo"), EXPORT_SPEED_ITEMS(), video_group);
    export_speed_combo->setToolTip(QStringLiteral("合成フィルター後のエンコード速度を調整します。画質値・ビットレート設定は維持されます。"));
    rate_mode_combo = combo(QStringLiteral("rate_mode_combo"), EXPORT_RATE_MODE_ITEMS(), video_group);
    quality_spin = new WheelSafeSpinBox(video_group);
    quality_spin->setObjectName(QStringLiteral("quality_spin"));
    // The same bounds as the clamp in ExportSettings::from_output_settings, so the control can
    // show every value a snapshot may hold. The starting value is the snapshot's default too.
    quality_spin->setRange(0, 51);
    quality_spin->setValue(22);
    quality_spin->setSuffix(QStringLiteral("  ※小さいほど高画質"));
    bitrate_spin = new WheelSafeSpinBox(video_group);
    bitrate_spin->setObjectName(QStringLiteral("bitrate_spin"));
    // The range must be set before the value: a spin box starts with a maximum of 99 and would cut
    // 2500 down to it.
    bitrate_spin->setRange(200, 100000);
    bitrate_spin->setSingleStep(100);
    bitrate_spin->setValue(2500);
    bitrate_spin->setSuffix(QStringLiteral(" kbps"));
    faststart_checkbox = new ui::QCheckBox(QStringLiteral("Web再生向けに最適化（faststart）"), video_group);
    faststart_checkbox->setObjectName(QStringLiteral("faststart_checkbox"));
    faststart_checkbox->setChecked(true);
    trim_trailing_blank_checkbox = new ui::QCheckBox(QStringLiteral("末尾の空白を除外（推奨）"), video_group);
    trim_trailing_blank_checkbox->setObjectName(QStringLiteral("trim_trailing_blank_checkbox"));
    trim_trailing_blank_checkbox->setToolTip(QStringLiteral("全体書き出し時は最後の有効クリップの終端で止めます。"));
    trim_trailing_blank_checkbox->setChecked(true);
    video->addRow(QStringLiteral("出力形式"), export_profile_combo);
    video->addRow(export_profile_note);
    video->addRow(QStringLiteral("プリセット"), preset_combo);
    video->addRow(preset_description);
    video->addRow(QStringLiteral("解像度"), resolution_combo);
    video->addRow(QStringLiteral("フレームレート"), fps_combo);
    video->addRow(QStringLiteral("エンコーダー"), encoder_combo);
    video->addRow(QStringLiteral("処理速度"), export_speed_combo);
    video->addRow(QStringLiteral("レート制御"), rate_mode_combo);
    video->addRow(QStringLiteral("画質値"), quality_spin);
    video->addRow(QStringLiteral("映像ビットレート"), bitrate_spin);
    video->addRow(QStringLiteral("配布最適化"), faststart_checkbox);
    video->addRow(QStringLiteral("全体書き出し"), trim_trailing_blank_checkbox);
    column->addWidget(video_group);

    auto *audio_group = new ui::QGroupBox(QStringLiteral("音声設定"), content);
    auto *audio = new ui::QFormLayout(audio_group);
    audio_bitrate_combo = combo(QStringLiteral("audio_bitrate_combo"), EXPORT_AUDIO_BITRATE_ITEMS(), audio_group);
    normalize_checkbox = new ui::QCheckBox(QStringLiteral("音量を自動調整（dynaudnorm）"), audio_group);
    normalize_checkbox->setObjectName(QStringLiteral("normalize_checkbox"));
    audio->addRow(QStringLiteral("音声ビットレート"), audio_bitrate_combo);
    audio->addRow(QStringLiteral("音声処理"), normalize_checkbox);
    column->addWidget(audio_group);

    auto *output_group = new ui::QGroupBox(QStringLiteral("保存先"), content);
    auto *output = new ui::QFormLayout(output_group);
    auto *dir_row = new QHBoxLayout;
    output_dir_edit = new ui::QLineEdit(output_group);
    output_dir_edit->setObjectName(QStringLiteral("output_dir_edit"));
    output_browse_button = new ui::QPushButton(QStringLiteral("参照"), output_group);
    dir_row->addWidget(output_dir_edit, 1);
    dir_row->addWidget(output_browse_button);
    auto *name_row = new QHBoxLayout;
    output_name_edit = new ui::QLineEdit(output_group);
    output_name_edit->setObjectName(QStringLiteral("output_name_edit"));
    output_name_edit->setPlaceholderText(QStringLiteral("例：video_edited.mp4"));
    output_file_browse_button = new ui::QPushButton(QStringLiteral("名前を付けて選択"), output_group);
    name_row->addWidget(output_name_edit, 1);
    name_row->addWidget(output_file_browse_button);
    output->addRow(QStringLiteral("フォルダ"), dir_row);
    output->addRow(QStringLiteral("基本ファイル名"), name_row);
    output->addRow(muted(QStringLiteral("全体書き出しは基本ファイル名を使用します。キューは _01、_02…を付け、一覧で個別変更できます。"), output_group));
    column->addWidget(output_group);
    // The stretch takes the spare height at the bottom, which keeps the groups together at the
    // top.
    column->addStretch(1);

    auto *summary = new ui::QFrame(this);
    summary->setObjectName(QStringLiteral("exportSummaryBar"));
    summary->setMinimumWidth(250);
    auto *summary_layout = new QVBoxLayout(summary);
    summary_layout->setContentsMargins(12, 12, 12, 12);
    summary_layout->setSpacing(7);
    auto *summary_title = new ui::QLabel(QStringLiteral("出力概要"), summary);
    summary_title->setObjectName(QStringLiteral("exportSummaryPrimary"));
    // This prompt is also the headline export_summary_texts gives without a sequence name, so the
    // first display agrees with the first update.
    output_summary_label = new ui::QLabel(QStringLiteral("素材を読み込むと出力情報を表示します"), summary);
    output_summary_label->setObjectName(QStringLiteral("exportSummarySecondary"));
    output_summary_label->setWordWrap(true);
    output_summary_detail_label = new ui::QLabel(QStringLiteral("キュー：0件"), summary);
    output_summary_detail_label->setObjectName(QStringLiteral("exportSummarySecondary"));
    summary_layout->addWidget(summary_title);
    summary_layout->addWidget(output_summary_label);
    summary_layout->addWidget(output_summary_detail_label);
    summary_layout->addSpacing(6);
    auto *facts = new ui::QFormLayout;
    // The name, facts and duration labels start with placeholders that stand until
    // show_summary_source is called.
    source_name_label = new ui::QLabel(QStringLiteral("未選択"), summary);
    source_info_label = new ui::QLabel(QStringLiteral("－"), summary);
    project_duration_label = new ui::QLabel(QStringLiteral("00:00:00.000"), summary);
    encoder_info_label = new ui::QLabel(QStringLiteral("検出中…"), summary);
    source_name_label->setObjectName(QStringLiteral("source_name_label"));
    source_info_label->setObjectName(QStringLiteral("source_info_label"));
    project_duration_label->setObjectName(QStringLiteral("project_duration_label"));
    encoder_info_label->setObjectName(QStringLiteral("encoder_info_label"));
    facts->addRow(QStringLiteral("シーケンス"), source_name_label);
    facts->addRow(QStringLiteral("基準設定"), source_info_label);
    facts->addRow(QStringLiteral("タイムライン"), project_duration_label);
    facts->addRow(QStringLiteral("利用可能"), encoder_info_label);
    summary_layout->addLayout(facts);
    summary_layout->addStretch(1);
    summary_layout->addWidget(muted(QStringLiteral("全体とキューは別のボタンから明示的に開始します。"), summary));
    body->addWidget(summary, 2);

    auto *actions = new QHBoxLayout;
    close_button = new ui::QPushButton(QStringLiteral("閉じる"), this);
    export_dialog_full_button = new ui::QPushButton(QStringLiteral("全体を書き出す"), this);
    export_dialog_full_button->setObjectName(QStringLiteral("primaryButton"));
    // The range marked with I and O, exported without going through the queue.
    export_dialog_range_button = new ui::QPushButton(QStringLiteral("選択範囲を書き出す"), this);
    // Starts disabled because no range is marked yet. apply_summary does not touch this button, so
    // its state has to be set separately.
    export_dialog_range_button->setEnabled(false);
    export_dialog_queue_button = new ui::QPushButton(QStringLiteral("キューを書き出す（0件）"), this);
    // Disabled to agree with the zero in its text; apply_summary later sets the text and the state
    // together.
    export_dialog_queue_button->setEnabled(false);
    actions->addWidget(close_button);
    actions->addStretch(1);
    actions->addWidget(export_dialog_full_button);
    actions->addWidget(export_dialog_range_button);
    actions->addWidget(export_dialog_queue_button);
    root->addLayout(actions);
    // Closing does not undo anything: the controls keep the edited values, and settings_over can
    // still read them afterwards.
    connect(close_button, &::QPushButton::clicked, this, &::QDialog::reject);
}

// Selects the first row whose text equals the given one. Unknown text leaves the current row alone
// instead of clearing the selection, so a stored value that is no longer offered does no harm.
void ExportSettingsDialog::set_combo_text(ui::QComboBox *combo, const QString &text) {
    if (!combo) return;
    for (int row = 0; row < combo->count(); ++row) {
        if (combo->itemText(row) == text) {
            combo->setCurrentIndex(row);
            return;
        }
    }
}

// Copies the selected preset into the other controls. Signals are not blocked, so handlers
// connected to those controls run for each value that changes; profile is needed for the encoder
// row alone.
void ExportSettingsDialog::apply_preset(const ExportProfile &profile) {
    const QString name = preset_combo->currentText();
    const ExportPreset *preset = export_preset(name);
    // An unknown name clears the description before the early return, so no text of an earlier
    // preset is left behind.
    preset_description->setText(preset ? preset->description : QString());
    // The custom preset shows its description but changes no value, which lets the user start from
    // the settings already on screen.
    if (!preset || name == CUSTOM_EXPORT_PRESET_NAME) return;
    // A field the preset leaves unset keeps the control's value; this holds for each optional
    // field down to normalize.
    if (preset->resolution) set_combo_text(resolution_combo, *preset->resolution);
    if (preset->fps) set_combo_text(fps_combo, *preset->fps);
    if (preset->rate_mode) set_combo_text(rate_mode_combo, *preset->rate_mode);
    if (preset->quality) quality_spin->setValue(int(*preset->quality));
    if (preset->bitrate_kbps) bitrate_spin->setValue(int(*preset->bitrate_kbps));
    if (preset->audio_bitrate) set_combo_text(audio_bitrate_combo, *preset->audio_bitrate);
    if (preset->normalize) normalize_checkbox->setChecked(*preset->normalize);
    // A named preset puts the encoder back to the profile's default whatever was chosen before,
    // since presets hold no encoder here. It is found by key, and if no row has that key the
    // current one stays.
    const int row = encoder_combo->findData(default_encoder_choice(profile).key);
    if (row >= 0) encoder_combo->setCurrentIndex(row);
}

// The base comes in by value and is returned changed, so fields that have no control here pass
// through and the caller's object is untouched.
OutputSettings ExportSettingsDialog::settings_over(OutputSettings base) const {
    const QString profile_key = export_profile_combo->currentData().toString();
    // With no profile selected the data is empty, and the base keeps its own key instead of being
    // overwritten with nothing.
    if (!profile_key.isEmpty()) base.export_profile = profile_key;
    base.preset = preset_combo->currentText();
    base.resolution = resolution_combo->currentText();
    base.fps = fps_combo->currentText();
    // Stores the label, not the key, which is the text show_settings searches for. Without a
    // selected row the base's encoder is kept.
    if (encoder_combo->currentIndex() >= 0) base.encoder = encoder_combo->currentText();
    base.export_speed = export_speed_combo->currentText();
    base.rate_mode = rate_mode_combo->currentText();
    base.quality = quality_spin->value();
    base.bitrate = bitrate_spin->value();
    base.faststart = faststart_checkbox->isChecked();
    base.trim_trailing_blank = trim_trailing_blank_checkbox->isChecked();
    base.audio_bitrate = audio_bitrate_combo->currentText();
    base.normalize = normalize_checkbox->isChecked();
    base.output_dir = output_dir_edit->text();
    base.output_name = output_name_edit->text();
    return base;
}

// Loads stored settings into the controls silently. Enabled states are not updated, so
// apply_enabling has to follow when the preset, profile, encoder or rate mode may have changed.
void ExportSettingsDialog::show_settings(const OutputSettings &settings) {
    // Each control set below must be in this list, or its change would emit signals. A handler
    // that reacted to the preset could then overwrite stored values with the preset's.
    QList<::QObject *> controls = {export_profile_combo, preset_combo,      resolution_combo,    fps_combo,
                                   encoder_combo,        export_speed_combo, rate_mode_combo,     quality_spin,
                                   bitrate_spin,         faststart_checkbox, trim_trailing_blank_checkbox,
                                   audio_bitrate_combo,  normalize_checkbox, output_dir_edit,     output_name_edit};
    // The blockers live until the function returns, so signals resume after the last control is
    // set, also when an exception leaves early.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (::QObject *control : controls)
        if (control) blockers.push_back(std::make_unique<QSignalBlocker>(control));
    const int profile_row = export_profile_combo->findData(settings.export_profile);
    if (profile_row >= 0) export_profile_combo->setCurrentIndex(profile_row);
    set_combo_text(preset_combo, settings.preset);
    // Set by hand because the blocked preset signal cannot trigger it. It reads the pull-down
    // rather than settings.preset, so the description fits the row shown even when the stored name
    // was unknown.
    if (const ExportPreset *preset = export_preset(preset_combo->currentText()))
        preset_description->setText(preset->description);
    set_combo_text(resolution_combo, settings.resolution);
    set_combo_text(fps_combo, settings.fps);
    // Compared with the item text, so the stored value must be a label as settings_over writes it;
    // otherwise the previous row stays.
    set_combo_text(encoder_combo, settings.encoder);
    set_combo_text(export_speed_combo, settings.export_speed);
    set_combo_text(rate_mode_combo, settings.rate_mode);
    // The spin box cuts values outside its range to the nearest bound, as it does for the bitrate
    // on the next line.
    quality_spin->setValue(int(settings.quality));
    bitrate_spin->setValue(int(settings.bitrate));
    faststart_checkbox->setChecked(settings.faststart);
    trim_trailing_blank_checkbox->setChecked(settings.trim_trailing_blank);
    set_combo_text(audio_bitrate_combo, settings.audio_bitrate);
    normalize_checkbox->setChecked(settings.normalize);
    output_dir_edit->setText(settings.output_dir);
    output_name_edit->setText(settings.output_name);
}

void ExportSettingsDialog::apply_enabling(const ExportControlEnabling &enabling) {
    resolution_combo->setEnabled(enabling.resolution);
    // The frame rate and normalization have no flag of their own and follow the one for the
    // resolution.
    fps_combo->setEnabled(enabling.resolution);
    normalize_checkbox->setEnabled(enabling.resolution);
    encoder_combo->setEnabled(enabling.encoder);
    export_speed_combo->setEnabled(enabling.speed_and_rate_mode);
    rate_mode_combo->setEnabled(enabling.speed_and_rate_mode);
    audio_bitrate_combo->setEnabled(enabling.audio_bitrate);
    quality_spin->setEnabled(enabling.quality);
    bitrate_spin->setEnabled(enabling.bitrate);
    faststart_checkbox->setEnabled(enabling.faststart);
    // A disabled box would still be read by settings_over, so the tick is removed as well. It does
    // not come back when a later profile allows the option, and the user has to set it again.
    if (!enabling.faststart) faststart_checkbox->setChecked(false);
}

// Shows the headline, detail line and queue button text; the queue and folder lines and the
// tooltip are left to the caller. Whether the queue can start is also the caller's decision and is
// not derived from the count.
void ExportSettingsDialog::apply_summary(const ExportSummaryTexts &texts, bool queue_button_enabled) {
    // Set raw because the headline may be the user's own sequence name, and the detail line is
    // already translated.
    output_summary_label->setRawText(texts.headline);
    output_summary_detail_label->setRawText(texts.detail_line);
    export_dialog_queue_button->setText(texts.queue_button_text);
    export_dialog_queue_button->setEnabled(queue_button_enabled);
}

void ExportSettingsDialog::show_summary_source(const ExportSummarySource &facts, const QString &duration_text) {
    // A file name is shown exactly as it is, while fixed names such as 画像シーケンス are source texts
    // and go through setText. The facts below were translated when they were made, so they are set
    // raw.
    if (facts.name_is_file) source_name_label->setRawText(facts.name);
    else source_name_label->setText(facts.name);
    source_info_label->setRawText(facts.info);
    project_duration_label->setRawText(duration_text);
}

// Returns the folder and puts it in the edit. An empty answer means the picker was cancelled; then
// the edit keeps its text and the caller gets nothing.
std::optional<QString> ExportSettingsDialog::choose_output_directory(const QString &start_folder) {
    const QString chosen = _choosers.directory(this, QStringLiteral("保存先フォルダを選択"), start_folder);
    if (chosen.isEmpty()) return std::nullopt;
    output_dir_edit->setText(chosen);
    return chosen;
}

// Splits the chosen path between the folder and name edits, and changes neither when the picker is
// cancelled.
std::optional<QString> ExportSettingsDialog::choose_output_file(const QString &start_folder, const QString &suggested_name,
                                                                const ExportProfile &profile) {
    const QString filter = profile.file_filter();
    const QString chosen = _choosers.save_file(this, QStringLiteral("書き出すファイル名を指定"),
                                               QDir(start_folder).filePath(suggested_name), filter);
    if (chosen.isEmpty()) return std::nullopt;
    const QFileInfo info(chosen);
    // The edit shows the platform's separators: on Windows "D:/out/clip.mov" gives "D:\out". The
    // returned folder keeps forward slashes, so the two texts can differ.
    output_dir_edit->setText(QDir::toNativeSeparators(info.path()));
    // The profile's extension replaces whatever was typed, so with ".mp4" a chosen "clip.mov" is
    // entered as "clip.mp4" and the name cannot contradict the output format.
    output_name_edit->setText(output_file_name_for_profile(info.fileName(), profile));
    return info.path();
}

}  // namespace velmora
