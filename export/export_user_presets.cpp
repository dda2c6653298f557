// Export user presets (see export_user_presets.h).
#include "export/export_user_presets.h"

#include "document/project_document.h"
#include "export/export_preset_portable.h"
#include "export/export_profiles.h"
#include "export/export_road_controller.h"
#include "export/export_settings_dialog.h"
#include "i18n/localization.h"
#include "services/user_preset_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace velmora {

namespace {

// Saves the export dialog's settings under a name and applies them again later. The dialog's
// controls are turned into a JSON payload, wrapped in a record and written into a store that the
// host loads and saves as a whole. Applying runs the other way: the record is unwrapped, its
// profile and encoder are resolved and checked against what the host reports as available, and
// only then are the controls changed. The pull-down is the link between the steps, since the
// selected item's data names the preset to apply or delete. Saving and deleting refill it, and
// every refill also updates the buttons.
const QString EXPORT_USER_PRESET_TITLE = QStringLiteral("書き出しプリセット");

// A missing key and a value that is not a string both give an empty text, so callers treat them
// alike.
QString export_user_preset_text(const Json &payload, const char *key) {
    const auto it = payload.find(key);
    return it != payload.end() && it->is_string() ? json_qstring(*it) : QString();
}

// A whole number as a preset may hold it: an integer, an integral number or
// the text of one; a flag is no number here.
std::optional<int> export_user_preset_whole_number(const Json &value) {
    // Integers beyond int are clamped rather than refused: 3000000000 becomes 2147483647.
    if (value.is_number_integer()) return int(std::clamp<std::int64_t>(value.get<std::int64_t>(), INT_MIN, INT_MAX));
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 12.0 gives 12, while 12.5 gives nothing. The finite test and the 2e9 bound come before
        // the cast because converting a double that int cannot hold is undefined. Unlike an
        // integer, an oversized float is refused, not clamped.
        if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 2e9) return int(number);
        return std::nullopt;
    }
    if (value.is_string()) {
        bool ok = false;
        // " 18 " gives 18, but "18.5" fails, since the text must be an integer as a whole.
        const int number = json_qstring(value).trimmed().toInt(&ok);
        if (ok) return number;
    }
    return std::nullopt;
}

// The legacy names of the sequence's own resolution.
QString export_user_preset_resolution(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed == QStringLiteral("キャンバス") || trimmed == QStringLiteral("元の解像度")) return SEQUENCE_RESOLUTION_LABEL;
    return trimmed;
}

// Exact, case-sensitive match against the shown item texts. apply_selected asks this before it
// sets a text, so a saved value the list does not offer leaves the control as it was.
bool export_user_preset_combo_has(const QComboBox *combo, const QString &text) {
    if (!combo) return false;
    for (int row = 0; row < combo->count(); ++row)
        if (combo->itemText(row) == text) return true;
    return false;
}

}  // namespace

std::pair<QString, QString> resolve_export_preset_choices(const Json &payload) {
    QString encoder_text = export_user_preset_text(payload, "encoder_key");
    // The label is read only when the key text is missing or empty. A key that encoder_choice does
    // not recognise is not tried again by label.
    if (encoder_text.isEmpty()) encoder_text = export_user_preset_text(payload, "encoder");
    const std::optional<ExportEncoderChoice> choice =
        encoder_text.trimmed().isEmpty() ? std::nullopt : encoder_choice(encoder_text);
    QString profile_text = export_user_preset_text(payload, "export_profile").trimmed();
    // The encoder decides the profile only when the payload names none: a choice with key libx265
    // then gives CPU_HEVC_MP4_GPL, and any choice other than the two CPU ones gives STANDARD_MP4.
    if (profile_text.isEmpty()) {
        if (choice && choice->key == QStringLiteral("libx264"))
            profile_text = CPU_H264_MP4_GPL;
        else if (choice && choice->key == QStringLiteral("libx265"))
            profile_text = CPU_HEVC_MP4_GPL;
        else
            profile_text = STANDARD_MP4;
    }
    // From here on the profile that was found counts, not the payload's text, so the returned key
    // is that of an existing profile even when the text named none.
    const ExportProfile &profile = export_profile(profile_text);
    QString choice_key = choice ? choice->key : QString();
    // The profile wins over the encoder: a choice missing from its candidates is replaced, so the
    // profile is never changed to suit the encoder.
    if (!profile.video_encoder_candidates.contains(choice_key)) choice_key = default_encoder_choice(profile).key;
    return {profile.key, choice_key};
}

// The host and the services are kept as references and must outlive this object. The road
// controller is held by a QPointer, which turns null when it is destroyed, so the methods that use
// it test it first.
ExportUserPresets::ExportUserPresets(ExportUserPresetHost &host, HostServices &services, ExportRoadController &road,
                                     QObject *parent)
    : QObject(parent), host_(host), services_(services), road_(&road) {}

// Call once per dialog: a second call with the same one would connect the lambdas again, and one
// click on save would then save twice. Passing null only drops the current dialog, after which the
// other methods do nothing.
void ExportUserPresets::connect_dialog(ExportSettingsDialog *dialog) {
    dialog_ = dialog;
    if (!dialog) return;
    connect(dialog->export_user_preset_combo, &::QComboBox::currentIndexChanged, this, [this] { update_buttons(); });
    connect(dialog->export_user_preset_apply_button, &::QPushButton::clicked, this, [this] { apply_selected(); });
    connect(dialog->export_user_preset_save_button, &::QPushButton::clicked, this, [this] { save_current(); });
    connect(dialog->export_user_preset_delete_button, &::QPushButton::clicked, this, [this] { delete_selected(); });
    refresh_combo();
}

// Without a dialog or road controller the result is an empty object. The key names are a contract
// with apply_selected and resolve_export_preset_choices; renaming one here makes stored presets
// lose that setting.
Json ExportUserPresets::current_payload() const {
    Json payload = Json::object();
    if (!dialog_ || !road_) return payload;
    const ExportSettingsDialog &d = *dialog_;
    // apply_selected refuses a payload whose format text differs from this one.
    payload["format"] = EXPORT_PRESET_PAYLOAD_FORMAT.toStdString();
    payload["version"] = 1;
    payload["export_profile"] = road_->current_plan_profile().key.toStdString();
    payload["resolution"] = d.resolution_combo->currentText().toStdString();
    payload["fps"] = d.fps_combo->currentText().toStdString();
    payload["encoder"] = d.encoder_combo->currentText().toStdString();
    // Stored beside the label because the key is what gets read first; the label serves when the
    // key is absent.
    payload["encoder_key"] = road_->current_plan_encoder_choice().key.toStdString();
    payload["export_speed"] = d.export_speed_combo->currentText().toStdString();
    payload["rate_mode"] = d.rate_mode_combo->currentText().toStdString();
    payload["quality"] = d.quality_spin->value();
    payload["bitrate"] = d.bitrate_spin->value();
    payload["audio_bitrate"] = d.audio_bitrate_combo->currentText().toStdString();
    payload["normalize"] = d.normalize_checkbox->isChecked();
    payload["faststart"] = d.faststart_checkbox->isChecked();
    payload["trim_trailing_blank"] = d.trim_trailing_blank_checkbox->isChecked();
    return payload;
}

// Reads the item's data, not its text. The placeholder carries empty data, so an empty result
// means that no preset is chosen.
QString ExportUserPresets::selected_name() const {
    if (!dialog_ || !dialog_->export_user_preset_combo) return {};
    return normalized_user_preset_name(dialog_->export_user_preset_combo->currentData().toString());
}

void ExportUserPresets::refresh_combo(const std::optional<QString> &selected) {
    if (!dialog_ || !dialog_->export_user_preset_combo) return;
    WheelSafeComboBox *combo = dialog_->export_user_preset_combo;
    // Must be read before clear(), which loses the current selection. No argument keeps the
    // selection, while an empty name asks for the placeholder, as delete_selected does.
    const QString wanted = selected ? normalized_user_preset_name(*selected) : selected_name();
    const Json store = host_.load_store();
    std::optional<QString> stored;
    // The wanted name is exchanged for the spelling in the store, because the item data searched
    // below holds the stored names.
    if (!wanted.isEmpty()) stored = matching_user_preset_name(store, wanted);
    {
        // Without the blocker, clearing and filling would fire currentIndexChanged and run
        // update_buttons on half-filled states. The one call after this block replaces those
        // signals.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItem(USER_PRESET_COMBO_PLACEHOLDER, QString());
        // Names are the user's own: shown as they are, never translated.
        for (const QString &name : sorted_user_preset_names(store)) combo->addRawItem(name, name);
        int index = 0;
        // findData gives -1 when the name is not listed, which max turns into row 0, the
        // placeholder.
        if (stored) index = std::max(0, combo->findData(*stored));
        combo->setCurrentIndex(index);
    }
    update_buttons();
}

// Apply and delete need a chosen preset; save does not, since it asks for a name itself.
void ExportUserPresets::update_buttons() {
    if (!dialog_) return;
    const bool chosen = !selected_name().isEmpty();
    if (dialog_->export_user_preset_apply_button) dialog_->export_user_preset_apply_button->setEnabled(chosen);
    if (dialog_->export_user_preset_delete_button) dialog_->export_user_preset_delete_button->setEnabled(chosen);
    if (dialog_->export_user_preset_save_button) dialog_->export_user_preset_save_button->setEnabled(true);
}

void ExportUserPresets::save_current() {
    if (!dialog_) return;
    const QString title = QStringLiteral("書き出しプリセットを保存");
    const QString current = selected_name();
    const std::optional<QString> typed =
        host_.prompt_name(title, current.isEmpty() ? velmora::tr(QStringLiteral("書き出し設定")) : current);
    // Cancelling ends silently, whereas a name that normalises to nothing gets a warning.
    if (!typed) return;
    const QString name = normalized_user_preset_name(*typed);
    if (name.isEmpty()) {
        host_.show_warning(title, velmora::tr(USER_PRESET_EMPTY_NAME_MESSAGE));
        return;
    }
    // Loaded after the prompt closes, so the plan is made against the store as it is then, not as
    // it was when the prompt opened.
    Json store = host_.load_store();
    const PresetSavePlan plan = plan_user_preset_save(store, name);
    if (plan.check == PresetSaveCheck::StoreFull) {
        host_.show_warning(EXPORT_USER_PRESET_TITLE, velmora::tr(USER_PRESET_LIMIT_MESSAGE));
        return;
    }
    // The question is asked only for an overwrite, and existing_name is read only in that case.
    // Answering No returns before the store is touched.
    if (plan.check == PresetSaveCheck::Overwrite &&
        !host_.ask_question(QStringLiteral("書き出しプリセットを上書き"),
                            tr_format(QStringLiteral("「{0}」を現在の設定で上書きしますか？"), *plan.existing_name)))
        return;
    // Changes only the local copy; nothing is kept until save_store. The payload is taken here,
    // after the questions, and so holds the settings at this moment.
    put_user_preset(store, name, user_preset_record(UserPresetKind::Export, current_payload(), user_preset_saved_at_now()));
    host_.save_store(store);
    refresh_combo(name);
    services_.show_status(tr_format(QStringLiteral("書き出しプリセット「{0}」を保存しました。"), name), 4000);
}

void ExportUserPresets::delete_selected() {
    const QString name = selected_name();
    if (name.isEmpty()) return;
    Json store = host_.load_store();
    const std::optional<QString> stored = matching_user_preset_name(store, name);
    // The preset has left the store since the list was filled, so the list is refilled and nothing
    // is asked.
    if (!stored) {
        refresh_combo();
        return;
    }
    if (!host_.ask_question(QStringLiteral("書き出しプリセットを削除"),
                            tr_format(QStringLiteral("「{0}」を削除しますか？"), *stored)))
        return;
    // Erases by the stored spelling, which is the actual key and may differ from the selected
    // name.
    store.erase(stored->toStdString());
    host_.save_store(store);
    // The empty name selects the placeholder, which also disables apply and delete.
    refresh_combo(QString());
    services_.show_status(tr_format(QStringLiteral("書き出しプリセット「{0}」を削除しました。"), *stored), 3500);
}

// Every check that can refuse the preset comes before the first control is changed, so a refusal
// leaves the dialog as it was. Keep new checks above that point.
void ExportUserPresets::apply_selected() {
    const QString name = selected_name();
    if (name.isEmpty() || !dialog_ || !road_) return;
    const Json store = host_.load_store();
    const std::optional<QString> stored = matching_user_preset_name(store, name);
    std::optional<Json> payload;
    if (stored) payload = user_preset_record_payload(store.at(stored->toStdString()), EXPORT_PRESET_RECORD_FORMAT);
    // A preset gone from the store leaves the payload unset and so gets the same warning as a
    // damaged one. The order matters: the payload is dereferenced only once it is known to exist.
    if (!payload || !payload->is_object() || export_user_preset_text(*payload, "format") != EXPORT_PRESET_PAYLOAD_FORMAT) {
        host_.show_warning(EXPORT_USER_PRESET_TITLE, velmora::tr(USER_PRESET_BROKEN_MESSAGE));
        return;
    }
    const auto [profile_key, choice_key] = resolve_export_preset_choices(*payload);
    const ExportProfile &profile = export_profile(profile_key);
    if (!host_.profile_available(profile.key)) {
        host_.show_warning(QStringLiteral("書き出し形式を使用できません"),
                           tr_format(QStringLiteral("このプリセットは「{0}」を使用します。"), velmora::tr(profile.ui_label())) +
                               QStringLiteral("\n\n") +
                               velmora::tr(QStringLiteral("設定値とプリセットは保持されていますが、必要なFFmpeg実処理試験に合格するまで新しいプロジェクトへは適用しません。")));
        return;
    }
    const std::optional<ExportEncoderChoice> choice = encoder_choice(choice_key);
    // The automatic choice is exempt from this test. Any other is looked up by its codec, not by
    // its key.
    if (choice && choice->key != QStringLiteral("auto_h264") && !host_.available_encoders().contains(choice->codec)) {
        host_.show_warning(QStringLiteral("エンコーダーを使用できません"),
                           tr_format(QStringLiteral("このプリセットは「{0}」を使用します。"), velmora::tr(choice->label)) +
                               QStringLiteral("\n\n") +
                               velmora::tr(QStringLiteral("設定値とプリセットは保持されていますが、このPCで実処理試験に合格するまで適用しません。")));
        return;
    }

    ExportSettingsDialog &d = *dialog_;
    // The built-in preset's own slot shows the custom description and
    // unlocks the manual controls.
    ExportSettingsDialog::set_combo_text(d.preset_combo, CUSTOM_EXPORT_PRESET_NAME);
    {
        // Keeps listeners from reacting to the new profile while the other controls still hold old
        // values; on_profile_changed is called by hand once all are set.
        const QSignalBlocker block(d.export_profile_combo);
        const int row = d.export_profile_combo->findData(profile.key);
        if (row >= 0) d.export_profile_combo->setCurrentIndex(row);
    }
    // Runs once the new profile is selected and before the encoder row is looked up; keep it
    // between the two.
    road_->refresh_encoder_choice_state();
    // Puts one saved text into its pull-down. A missing key, a value that is no string or a text
    // the list lacks skips that control alone, and the rest of the preset still applies.
    const auto select_text = [&](ui::QComboBox *combo, const char *key, bool resolution) {
        const auto it = payload->find(key);
        if (it == payload->end() || !it->is_string()) return;
        const QString text = resolution ? export_user_preset_resolution(json_qstring(*it)) : json_qstring(*it).trimmed();
        if (export_user_preset_combo_has(combo, text)) ExportSettingsDialog::set_combo_text(combo, text);
    };
    select_text(d.resolution_combo, "resolution", true);
    select_text(d.fps_combo, "fps", false);
    select_text(d.export_speed_combo, "export_speed", false);
    select_text(d.rate_mode_combo, "rate_mode", false);
    select_text(d.audio_bitrate_combo, "audio_bitrate", false);
    // Uses the resolved key, not the payload's label, so an encoder replaced by the profile's
    // default is selected as that default.
    if (const int row = d.encoder_combo->findData(choice_key); row >= 0) d.encoder_combo->setCurrentIndex(row);
    // Quality, then bitrate: the first value that is no whole number ends
    // the step, leaving itself and the later one as they were.
    for (const auto &[key, spin] : {std::pair<const char *, QSpinBox *>{"quality", d.quality_spin},
                                    std::pair<const char *, QSpinBox *>{"bitrate", d.bitrate_spin}}) {
        const auto it = payload->find(key);
        // A missing key is only skipped: a preset without quality still sets its bitrate.
        if (it == payload->end()) continue;
        const std::optional<int> number = export_user_preset_whole_number(*it);
        if (!number) break;
        // QSpinBox limits the value to its own range, so an oversized number ends at the maximum.
        spin->setValue(*number);
    }
    for (const auto &[key, box] : {std::pair<const char *, QCheckBox *>{"normalize", d.normalize_checkbox},
                                   std::pair<const char *, QCheckBox *>{"faststart", d.faststart_checkbox},
                                   std::pair<const char *, QCheckBox *>{"trim_trailing_blank", d.trim_trailing_blank_checkbox}}) {
        const auto it = payload->find(key);
        // Only a real JSON boolean counts; 1 or the text "true" leaves the box unchanged.
        if (it != payload->end() && it->is_boolean()) box->setChecked(it->get<bool>());
    }
    // A container without fast start (MOV, MKV) never keeps the flag.
    if (!profile.faststart_allowed) d.faststart_checkbox->setChecked(false);
    if (d.preset_description) {
        // The name is the user's: never translated, never read as markup.
        d.preset_description->setTextFormat(Qt::PlainText);
        d.preset_description->setRawText(tr_format(QStringLiteral("ユーザープリセット「{0}」"), *stored));
    }
    // These refreshes come last so that they see the complete set of new values, including the
    // fast start flag cleared above.
    road_->refresh_profile_choice_state();
    road_->on_profile_changed();
    road_->sync_setting_enabled_state();
    road_->refresh_summary();
    host_.mark_project_dirty();
    services_.show_status(tr_format(QStringLiteral("書き出しプリセット「{0}」を適用しました。"), *stored), 4000);
}

}  // namespace velmora
