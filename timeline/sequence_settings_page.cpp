// The sequence settings page's widgets, built with the texts, object names
// and sizes the theme and the tests rely on, and the page's own display rules.
#include "timeline/sequence_settings_page.h"

#include "core/sequence_timecode.h"
#include "i18n/localization.h"
#include "project/sequence_timing.h"
#include "shell/widget_kit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora::timeline {

namespace {

// Greys out or restores one entry of a combo by way of its item model, since QComboBox has no call
// for it. A combo on another kind of model is left alone, and so is index -1, which findText
// returns when the text is not listed. Only the user is kept from a disabled entry; code can still
// select it.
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

// `parent` may be null: the section bodies and the scroll content start without one and are handed
// to their container once they are filled.
ui::QWidget *row_widget(::QWidget *parent) {
    auto *row = new ui::QWidget(parent);
    row->setProperty("rightPanelRow", true);
    row->setMinimumWidth(0);
    return row;
}

ui::QLabel *note_label(const QString &text, ::QWidget *parent) {
    auto *label = new ui::QLabel(text, parent);
    label->setObjectName(QStringLiteral("mutedLabel"));
    label->setWordWrap(true);
    return label;
}

// Blocks the change signals of a set of widgets for a scope.
class SignalsBlocked {
public:
    // Keeps what blockSignals returns, the state before this scope, for each object in list order.
    // The objects must not be null and must outlive the scope.
    explicit SignalsBlocked(const QList<::QObject *> &objects) : objects_(objects) {
        for (::QObject *object : objects_) previous_ << object->blockSignals(true);
    }
    // Puts each object back to its own earlier state instead of simply unblocking it, so a widget
    // that an outer scope had already blocked stays blocked.
    ~SignalsBlocked() {
        for (int i = 0; i < objects_.size(); ++i) objects_.at(i)->blockSignals(previous_.at(i));
    }
    // A copy would restore the saved states a second time, possibly after someone else had changed
    // them.
    SignalsBlocked(const SignalsBlocked &) = delete;
    SignalsBlocked &operator=(const SignalsBlocked &) = delete;

private:
    QList<::QObject *> objects_;
    QList<bool> previous_;
};

}  // namespace

// Builds the preset bar and the five sections inside a scroll area, with the apply bar below it so
// that it stays in view. No signal is connected here, so setting the starting values triggers no
// page rule. The canvas, rate and mode values set here are only placeholders until show_settings
// brings the applied ones.
SequenceSettingsPage::SequenceSettingsPage(int still_duration_ms, ::QWidget *parent) : ui::QWidget(parent) {
    auto *page_layout = new QVBoxLayout(this);
    page_layout->setContentsMargins(0, 0, 0, 0);
    page_layout->setSpacing(0);
    auto *scroll = new ::QScrollArea(this);
    // Lets the content follow the width of the viewport; the wrapping notes and growing fields
    // depend on that.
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

    // Sections appear in the order of these calls. The key is a fixed name for looking a section
    // up later, separate from the title shown to the user.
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
    // The range has to come before the value: a Qt spin box starts with a maximum of 99, so 1280
    // set first would be cut to 99.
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
    // Left without text or colour here; restyle_canvas_color_button supplies both, for instance
    // when show_settings runs.
    canvas_color_button = new ui::QPushButton(canvas_body);
    canvas_form->addRow(QStringLiteral("背景"), canvas_color_button);
    // Neither show_settings nor show_preset_values touches this box or the snap box below, so the
    // user's choice survives both.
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
    // The label is also the value: staged_rate_and_mode turns the shown text back into a rate
    // through fps_pair_for_label, and show_settings finds the entry by the same text. The entries
    // must therefore keep the exact preset labels.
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
    // These two texts are compared literally as modes in enforce_drop_frame and looked up with
    // findText, so they must stay exactly as written.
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
    // Three decimals give one step per millisecond and must be set before the value, which is
    // rounded to them: 1234 ms shows as 1.234, but would become 1.23 with Qt's default of two.
    default_still_duration_spin->setDecimals(3);
    default_still_duration_spin->setSingleStep(0.5);
    default_still_duration_spin->setSuffix(QStringLiteral(" 秒"));
    // Milliseconds become seconds, held to the range above: 5000 gives 5.0, and anything under 100
    // ms shows as 0.1.
    default_still_duration_spin->setValue(still_duration_ms / 1000.0);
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
    // The key travels as the entry's data, so the selection is read and restored by key and the
    // label is free to change.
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
    // The scroll area takes ownership of the content here. The content's layout is already in
    // place, which Qt needs in order to size and show it.
    scroll->setWidget(content);
    page_layout->addWidget(scroll, 1);

    // Apply bar, outside the scroll area.
    auto *apply_bar = new ui::QWidget(this);
    apply_bar->setObjectName(QStringLiteral("exportActionBar"));
    auto *apply_layout = new QHBoxLayout(apply_bar);
    apply_layout->setContentsMargins(8, 6, 8, 6);
    sequence_apply_hint = new ui::QLabel(QStringLiteral("変更はまだ適用されていません"), apply_bar);
    // The hidden hint and the disabled button match the initial `settings_pending` of false;
    // afterwards set_pending moves all three together.
    sequence_apply_hint->hide();
    apply_sequence_button = new ui::QPushButton(QStringLiteral("シーケンスを適用"), apply_bar);
    apply_sequence_button->setObjectName(QStringLiteral("primaryButton"));
    apply_sequence_button->setMinimumHeight(34);
    apply_sequence_button->setEnabled(false);
    apply_layout->addWidget(sequence_apply_hint);
    apply_layout->addStretch(1);
    apply_layout->addWidget(apply_sequence_button);
    page_layout->addWidget(apply_bar);

}

// Starts from the applied rate and replaces numerator and denominator together, only when the
// shown label is a known preset, so the two never come from different rates. The mode is the
// combo's text in upper case. Whether "DF" suits the rate is not checked here; that is the job of
// enforce_drop_frame.
std::tuple<std::int64_t, std::int64_t, QString> SequenceSettingsPage::staged_rate_and_mode(
    const SequenceSettingsValues &applied) const {
    std::int64_t num = applied.fps_num, den = applied.fps_den;
    if (sequence_fps_combo)
        if (const auto pair = fps_pair_for_label(sequence_fps_combo->currentText())) std::tie(num, den) = *pair;
    const QString mode = sequence_timecode_combo ? sequence_timecode_combo->currentText().toUpper() : applied.timecode_mode;
    return {num, den, mode};
}

// Lower-cases the stored key before checking it, and turns whatever the check rejects into "auto",
// so callers need no check of their own.
QString SequenceSettingsPage::selected_audio_sync_accuracy() const {
    if (!audio_sync_accuracy_combo) return QStringLiteral("auto");
    const QString key = audio_sync_accuracy_combo->currentData().toString().toLower();
    return is_preview_audio_sync_key(key) ? key : QStringLiteral("auto");
}

// Expects the mode in upper case, as staged_rate_and_mode returns it, because the comparison is
// exact. The caller should go on with the returned mode: "DF" at 25 fps disables the entry, moves
// the combo and returns "NDF", while at 29.97 fps it comes back unchanged.
QString SequenceSettingsPage::enforce_drop_frame(std::int64_t fps_num, std::int64_t fps_den, const QString &mode) {
    const bool df_allowed = sequence_timecode::supports_drop_frame(fps_num, fps_den);
    set_combo_item_enabled(sequence_timecode_combo, sequence_timecode_combo->findText(QStringLiteral("DF")), df_allowed);
    if (mode != QStringLiteral("DF") || df_allowed) return mode;
    // Without the block, a listener that re-reads the staged widgets on a change would run again
    // from inside this correction.
    const bool blocked = sequence_timecode_combo->blockSignals(true);
    sequence_timecode_combo->setCurrentText(QStringLiteral("NDF"));
    sequence_timecode_combo->blockSignals(blocked);
    return QStringLiteral("NDF");
}

void SequenceSettingsPage::show_settings(const SequenceSettingsValues &applied) {
    // This one check stands for the whole page, as the constructor builds all the widgets
    // together.
    if (!sequence_fps_combo) return;
    // Kept as given, before the size and mode are adjusted for display below, so that it can be
    // compared with the project's own settings.
    shown_settings = applied;
    {
        // Showing applied values must not look like an edit by the user. The block ends with the
        // inner scope. The still display time is not in the list because this method does not
        // change it.
        const SignalsBlocked blocked({sequence_fps_combo, sequence_timecode_combo, audio_sync_accuracy_combo,
                                      canvas_preset_combo, canvas_width_spin, canvas_height_spin});
        const QString label = ::velmora::_sequence_fps_label(applied.fps_num, applied.fps_den);
        // A rate whose label is not listed leaves the combo on its current entry.
        if (sequence_fps_combo->findText(label) >= 0) sequence_fps_combo->setCurrentText(label);
        const bool df_allowed = sequence_timecode::supports_drop_frame(applied.fps_num, applied.fps_den);
        sequence_timecode_combo->setCurrentText(df_allowed ? applied.timecode_mode : QStringLiteral("NDF"));
        set_combo_item_enabled(sequence_timecode_combo, sequence_timecode_combo->findText(QStringLiteral("DF")),
                               df_allowed);
        // findData gives -1 for an unknown key; the first entry is then shown.
        const int sync_index = audio_sync_accuracy_combo->findData(applied.audio_sync);
        audio_sync_accuracy_combo->setCurrentIndex(sync_index >= 0 ? sync_index : 0);
        // Small sizes are raised before the preset lookup, so the preset name and the spin boxes
        // describe the same size. The upper limits come from the ranges of the spin boxes.
        const int width = std::max(MIN_CANVAS_SIDE, applied.width);
        const int height = std::max(MIN_CANVAS_SIDE, applied.height);
        const QString preset = canvas_preset_name_for_size(width, height);
        canvas_preset_combo->setCurrentText(preset);
        canvas_width_spin->setValue(width);
        canvas_height_spin->setValue(height);
        // With the preset combo's signals blocked, on_canvas_preset_changed does not run, so the
        // spin boxes are locked or freed here by hand.
        const bool custom = preset == CUSTOM_CANVAS_PRESET;
        canvas_width_spin->setEnabled(custom);
        canvas_height_spin->setEnabled(custom);
    }
    // Replaces the staged colour, so one that was chosen but not yet applied is dropped.
    pending_canvas_color = QColor(applied.color);
    restyle_canvas_color_button(pending_canvas_color);
}

// Stages a preset without touching the colour or the audio sync, neither of which is passed in. It
// also leaves the "DF" entry enabled or disabled as it was, which enforce_drop_frame settles, and
// does not change the pending state. The caller has to deal with these.
void SequenceSettingsPage::show_preset_values(int width, int height, std::int64_t fps_num, std::int64_t fps_den,
                                              const QString &mode, int still_duration_ms) {
    // The still display time is blocked too: it is stored at once when the user changes it, and
    // merely showing a preset must not store it.
    const SignalsBlocked blocked({canvas_preset_combo, canvas_width_spin, canvas_height_spin, sequence_fps_combo,
                                  sequence_timecode_combo, default_still_duration_spin});
    const QString preset = canvas_preset_name_for_size(width, height);
    canvas_preset_combo->setCurrentText(preset);
    canvas_width_spin->setValue(width);
    canvas_height_spin->setValue(height);
    canvas_width_spin->setEnabled(preset == CUSTOM_CANVAS_PRESET);
    canvas_height_spin->setEnabled(preset == CUSTOM_CANVAS_PRESET);
    sequence_fps_combo->setCurrentText(::velmora::_sequence_fps_label(fps_num, fps_den));
    sequence_timecode_combo->setCurrentText(mode);
    default_still_duration_spin->setValue(still_duration_ms / 1000.0);
}

// Records and shows the state only; the comparison with the applied settings is made by the
// caller.
void SequenceSettingsPage::set_pending(bool pending) {
    settings_pending = pending;
    if (apply_sequence_button) apply_sequence_button->setEnabled(pending);
    if (sequence_apply_hint) sequence_apply_hint->setVisible(pending);
}

void SequenceSettingsPage::restyle_canvas_color_button(const QColor &colour) {
    if (!canvas_color_button) return;
    canvas_color_button->setText(QStringLiteral("背景色：") + colour.name(QColor::HexRgb).toUpper());
    // Picks a readable text colour from the HSL lightness, which runs from 0 to 255: #7f7f7f has
    // 127 and gets white text, #808080 has 128 and gets black.
    const QString text_colour = colour.lightness() < 128 ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
    canvas_color_button->setStyleSheet(QStringLiteral("background:") + colour.name(QColor::HexRgb) +
                                       QStringLiteral("; color:") + text_colour + QStringLiteral(";"));
}

// Unlike the show methods, this leaves signals on, so listeners of the spin boxes see the new
// size. Disabling a spin box stops typing only; setValue still works on it.
void SequenceSettingsPage::on_canvas_preset_changed(const QString &name) {
    if (!canvas_width_spin) return;
    const bool custom = name == CUSTOM_CANVAS_PRESET;
    canvas_width_spin->setEnabled(custom);
    canvas_height_spin->setEnabled(custom);
    // A name without a size of its own leaves the current numbers in place as the starting point.
    if (const auto size = canvas_preset_size(name)) {
        canvas_width_spin->setValue(size->width());
        canvas_height_spin->setValue(size->height());
    }
}

// Clearing the combo loses the current choice, so a caller that wants to keep it must read it
// first and pass it as `selected_stored`; without it the prompt entry is chosen.
void SequenceSettingsPage::refresh_preset_combo(const QStringList &sorted_names,
                                                const std::optional<QString> &selected_stored) {
    if (!sequence_user_preset_combo) return;
    const bool blocked = sequence_user_preset_combo->blockSignals(true);
    sequence_user_preset_combo->clear();
    sequence_user_preset_combo->addItem(QStringLiteral("プリセットを選択"), QString());
    // The name is both text and data, and lookups go by the data.
    for (const QString &name : sorted_names) sequence_user_preset_combo->addRawItem(name, name);
    int index = 0;
    // A name no longer stored gives -1, which max turns into 0, the prompt entry.
    if (selected_stored) index = std::max(0, sequence_user_preset_combo->findData(*selected_stored));
    sequence_user_preset_combo->setCurrentIndex(index);
    sequence_user_preset_combo->blockSignals(blocked);
    // Called directly because the blocked combo announced no change; otherwise the buttons would
    // still reflect the old choice.
    update_preset_buttons();
}

void SequenceSettingsPage::update_preset_buttons() {
    if (!sequence_user_preset_combo) return;
    const bool selected = !selected_preset_name().isEmpty();
    sequence_user_preset_apply_button->setEnabled(selected);
    sequence_user_preset_delete_button->setEnabled(selected);
    // Saving stores the staged page under a name asked for later, so it needs no chosen preset,
    // unlike applying and deleting.
    sequence_user_preset_save_button->setEnabled(true);
}

QString SequenceSettingsPage::selected_preset_name() const {
    if (!sequence_user_preset_combo) return {};
    return normalized_user_preset_name(sequence_user_preset_combo->currentData().toString());
}

// Converts the shown seconds, so 2.5 becomes 2500. The product can be a hair off a whole number;
// turning it into a whole one is left to the normalising call.
int SequenceSettingsPage::still_duration_ms() const {
    return normalized_still_duration_ms(Json(default_still_duration_spin->value() * 1000.0));
}

// For putting a time back from code without it counting as a change by the user. The earlier block
// state is restored, so the call can be nested in another block.
void SequenceSettingsPage::set_still_duration_ms_silently(int ms) {
    const bool blocked = default_still_duration_spin->blockSignals(true);
    default_still_duration_spin->setValue(ms / 1000.0);
    default_still_duration_spin->blockSignals(blocked);
}

}  // namespace velmora::timeline
