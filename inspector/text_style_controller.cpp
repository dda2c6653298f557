// Text style transfer and presets (see text_style_controller.h).

#include "inspector/text_style_controller.h"

#include "i18n/localization.h"
#include "services/user_preset_store.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSettings>

#include <algorithm>

namespace velmora::inspector {

namespace {

const QString TEXT_STYLE_PRESET_TITLE = QStringLiteral("テキスト書式プリセット");

bool text_style_is_text(const LayerState *clip) { return clip && clip->kind == ClipKind::Text; }

}  // namespace

TextStyleController::TextStyleController(TextStyleHost &host, HostServices &services, QObject *parent)
    : QObject(parent), host_(host), services_(services) {}

// Stores the widgets and connects the preset controls; this class enables or disables the copy and
// paste actions but does not connect them. Further calls are ignored, since a second connection
// would make one click save or delete twice.
void TextStyleController::attach(const TextStyleWidgets &widgets) {
    if (widgets_attached_) return;
    widgets_attached_ = true;
    widgets_ = widgets;
    if (widgets_.preset_combo)
        connect(widgets_.preset_combo, &QComboBox::currentIndexChanged, this, [this] { update_preset_buttons(); });
    if (widgets_.preset_apply_button)
        connect(widgets_.preset_apply_button, &QAbstractButton::clicked, this, [this] { apply_selected_preset(); });
    if (widgets_.preset_save_button)
        connect(widgets_.preset_save_button, &QAbstractButton::clicked, this, [this] { save_selected_preset(); });
    if (widgets_.preset_delete_button)
        connect(widgets_.preset_delete_button, &QAbstractButton::clicked, this, [this] { delete_selected_preset(); });
    refresh_preset_combo();
    update_text_style_actions();
}

bool TextStyleController::use_text_panel_selection() const { return host_.text_panel_selection_active(); }

// Without an argument the host decides whether the text panel or the timeline selection counts. An
// id is returned when its clip exists and is text, which lets callers dereference host_.clip for
// it straight away.
std::optional<QString> TextStyleController::source_layer_id(std::optional<bool> use_text_panel) const {
    const bool panel = use_text_panel.value_or(use_text_panel_selection());
    const std::optional<QString> id = panel ? host_.text_panel_primary_id() : host_.selected_layer_id();
    if (!id || !text_style_is_text(host_.clip(*id))) return std::nullopt;
    return id;
}

// Collects the text clips a paste would reach, without looking at locks. Panel ids keep the
// panel's order; timeline ids are put in time order, so the result does not depend on the order of
// selection.
QStringList TextStyleController::target_layer_ids(std::optional<bool> use_text_panel) const {
    const bool panel = use_text_panel.value_or(use_text_panel_selection());
    QStringList ids;
    if (panel) {
        for (const QString &id : host_.text_panel_selected_ids())
            if (text_style_is_text(host_.clip(id))) ids << id;
    } else {
        QStringList selected = host_.selected_layer_ids();
        // The primary clip may be missing from the selection list, so it is added and duplicates
        // are removed at the end. With b starting at 2000, a at 500 and b primary, the list b, a,
        // b sorts to a, b, b and returns a, b.
        if (const auto primary = host_.selected_layer_id()) selected << *primary;
        std::vector<const LayerState *> clips;
        for (const QString &id : selected)
            if (const LayerState *clip = host_.clip(id); text_style_is_text(clip)) clips.push_back(clip);
        std::stable_sort(clips.begin(), clips.end(), [](const LayerState *a, const LayerState *b) {
            return std::tie(a->start_ms, a->end_ms, a->layer_id) < std::tie(b->start_ms, b->end_ms, b->layer_id);
        });
        for (const LayerState *clip : clips) ids << clip->layer_id;
    }
    ids.removeDuplicates();
    return ids;
}

// The stored payload is normalised on each read, so an empty clipboard and an unusable payload
// both come back as nullopt.
std::optional<TextStylePreset> TextStyleController::clipboard_style() const {
    return clipboard_ ? normalized_text_style_payload(*clipboard_) : std::nullopt;
}

void TextStyleController::copy_selected_text_style(std::optional<bool> use_text_panel) {
    const auto source = source_layer_id(use_text_panel);
    if (!source) {
        services_.show_status(velmora::tr(QStringLiteral("書式をコピーするテキストクリップを選択してください。")), 3000);
        return;
    }
    const LayerState *clip = host_.clip(*source);
    // The payload is kept in this controller rather than the system clipboard. The actions are
    // refreshed next because paste may now become possible.
    clipboard_ = text_style_payload_from_state(*clip);
    update_text_style_actions();
    services_.show_status(tr_format(QStringLiteral("「{0}」のテキスト書式をコピーしました。"), clip->name), 3500);
}

// Shared by plain paste and preset apply: a given payload is used instead of the clipboard, and
// empty labels fall back to the plain paste texts. It checks the style, then the targets, and
// changes the unlocked clips through a single bulk edit.
void TextStyleController::paste_text_style_to_selected(std::optional<bool> use_text_panel, const std::optional<Json> &payload,
                                                       const QString &history_label, const QString &metric_name,
                                                       const QString &success_label) {
    if (host_.edit_blocked()) return;
    const double started = services_.now();
    const std::optional<TextStylePreset> style = payload ? normalized_text_style_payload(*payload) : clipboard_style();
    if (!style) {
        services_.show_status(velmora::tr(QStringLiteral("貼り付け可能なVelmoraテキスト書式がありません。")), 3000);
        return;
    }
    QStringList targets;
    int locked = 0;
    // Locked clips are left out and counted instead of stopping the paste; the count picks the
    // message when no target remains and is reported after a partial paste.
    for (const QString &id : target_layer_ids(use_text_panel)) {
        if (host_.layer_locked(id)) ++locked;
        else targets << id;
    }
    if (targets.isEmpty()) {
        if (locked) host_.show_locked_message();
        else services_.show_status(velmora::tr(QStringLiteral("書式の貼り付け先テキストを選択してください。")), 3000);
        return;
    }
    const canvas::LayerEditResult result = host_.run_bulk_edit([&](canvas::LayerRecords &records) {
        canvas::LayerEditResult pasted = paste_text_style(records, targets, *style);
        // The step is named after the clips the paste changed.
        if (pasted.changed())
            pasted.label = history_label.isEmpty()
                               ? tr_format(QStringLiteral("{0}テキストクリップへ書式を貼り付け"), pasted.changed_ids.size())
                               : history_label;
        return pasted;
    });
    if (!result.changed()) {
        services_.show_status(velmora::tr(QStringLiteral("選択テキストの書式はすでに同じです。")), 3000);
        return;
    }
    const QStringList &changed = result.changed_ids;
    host_.finish_style_paste();
    const auto materialized = std::count_if(changed.begin(), changed.end(),
                                            [&](const QString &id) { return host_.clip_has_item(id); });
    services_.record_metric(metric_name.isEmpty() ? QStringLiteral("text-style-paste") : metric_name, started,
                            QStringLiteral("clips=%1 locked=%2 materialized=%3").arg(changed.size()).arg(locked).arg(materialized),
                            EDIT_METRIC_THRESHOLD_MS);
    // The number reported is of changed clips, not selected ones. With five text clips selected,
    // one locked and one already in this style, it says 3 applied and 1 excluded.
    const QString suffix = locked ? tr_format(QStringLiteral("（ロック中{0}件を除外）"), locked) : QString();
    services_.show_status(tr_format(QStringLiteral("{0}件のテキストへ{1}を適用しました。{2}"), changed.size(),
                                success_label.isEmpty() ? velmora::tr(QStringLiteral("書式")) : success_label, suffix),
                      5000);
    update_text_style_actions();
}

// Timeline actions follow the timeline selection and panel buttons follow the panel's rows. Call
// this after either selection or the clipboard changes, since the states are computed afresh here
// and not watched. Nothing is updated while copy_action is unset.
void TextStyleController::update_text_style_actions() {
    if (!widgets_.copy_action) return;
    const bool paste_available = clipboard_style().has_value();
    const auto primary = host_.selected_layer_id();
    // Copy needs the primary clip to be text, while paste needs one text clip somewhere in the
    // selection. A video clip as primary with a text clip also selected therefore leaves copy off
    // and can leave paste on.
    widgets_.copy_action->setEnabled(primary && text_style_is_text(host_.clip(*primary)));
    QStringList selected = host_.selected_layer_ids();
    if (primary) selected << *primary;
    const bool any_text = std::any_of(selected.begin(), selected.end(),
                                      [&](const QString &id) { return text_style_is_text(host_.clip(id)); });
    if (widgets_.paste_action) widgets_.paste_action->setEnabled(any_text && paste_available);
    QStringList rows;
    for (const QString &id : host_.text_panel_selected_ids())
        if (text_style_is_text(host_.clip(id))) rows << id;
    const auto panel_primary = host_.text_panel_primary_id();
    if (widgets_.panel_copy_button)
        widgets_.panel_copy_button->setEnabled(panel_primary && text_style_is_text(host_.clip(*panel_primary)));
    if (widgets_.panel_paste_button) widgets_.panel_paste_button->setEnabled(!rows.isEmpty() && paste_available);
    update_preset_buttons();
    if (widgets_.selection_label)
        widgets_.selection_label->setText(rows.isEmpty() ? velmora::tr(QStringLiteral("テキスト未選択"))
                                                         : tr_format(QStringLiteral("テキスト {0}件選択"), rows.size()));
}

// Reads the item data rather than the visible text, because the placeholder shows a translated
// label but carries an empty string. Callers take an empty result as no preset chosen.
QString TextStyleController::chosen_preset_name() const {
    return widgets_.preset_combo ? normalized_user_preset_name(widgets_.preset_combo->currentData().toString()) : QString();
}

void TextStyleController::refresh_preset_combo(const std::optional<QString> &selected_name) {
    QComboBox *combo = widgets_.preset_combo;
    if (!combo) return;
    const Json store = load_user_preset_store(*host_.preset_settings(), UserPresetKind::TextStyles);
    // Must be read before the clear below, as the fallback is the name currently shown in the
    // combo.
    const QString wanted = selected_name ? normalized_user_preset_name(*selected_name) : chosen_preset_name();
    // Signals are held back so that clearing and refilling do not run update_preset_buttons for
    // half-built lists; it is called once at the end instead. The earlier blocking state is
    // restored, not simply turned off.
    const bool blocked = combo->blockSignals(true);
    combo->clear();
    combo->addItem(velmora::tr(USER_PRESET_COMBO_PLACEHOLDER), QString());
    for (const QString &name : sorted_user_preset_names(store)) combo->addItem(name, name);
    // Index 0 is the placeholder, used when the wanted name is gone from the store. The search
    // uses the stored spelling, which is what the items carry as data.
    int index = 0;
    if (!wanted.isEmpty())
        if (const auto stored = matching_user_preset_name(store, wanted)) index = std::max(0, combo->findData(*stored));
    combo->setCurrentIndex(index);
    combo->blockSignals(blocked);
    update_preset_buttons();
}

// Presets work on the text panel's selection even when the timeline is in use, so apply and save
// stay off without a panel. Delete needs a chosen name but no clip.
void TextStyleController::update_preset_buttons() {
    const bool chosen = !chosen_preset_name().isEmpty();
    bool source = false, targets = false;
    if (host_.text_panel_present()) {
        source = source_layer_id(true).has_value();
        targets = !target_layer_ids(true).isEmpty();
    }
    if (widgets_.preset_apply_button) widgets_.preset_apply_button->setEnabled(chosen && targets);
    if (widgets_.preset_save_button) widgets_.preset_save_button->setEnabled(source);
    if (widgets_.preset_delete_button) widgets_.preset_delete_button->setEnabled(chosen);
}

void TextStyleController::save_selected_preset() {
    const auto source = source_layer_id(true);
    if (!source) {
        services_.show_status(velmora::tr(QStringLiteral("書式プリセットにするテキストを選択してください。")), 3000);
        return;
    }
    const LayerState *clip = host_.clip(*source);
    const QString chosen = chosen_preset_name();
    const QString suggested = chosen.isEmpty() ? clip->name + QStringLiteral(" 書式") : chosen;
    const auto name = host_.prompt_preset_name(velmora::tr(QStringLiteral("テキスト書式プリセットを保存")), suggested);
    if (!name || name->isEmpty()) return;
    const auto settings = host_.preset_settings();
    Json store = load_user_preset_store(*settings, UserPresetKind::TextStyles);
    // The plan is made before the store is touched, so a full store or a declined overwrite leaves
    // the saved presets as they were.
    const PresetSavePlan plan = plan_user_preset_save(store, *name);
    if (plan.check == PresetSaveCheck::StoreFull) {
        host_.show_warning(velmora::tr(TEXT_STYLE_PRESET_TITLE), velmora::tr(USER_PRESET_LIMIT_MESSAGE));
        return;
    }
    if (plan.check == PresetSaveCheck::Overwrite &&
        !host_.ask_question(velmora::tr(QStringLiteral("テキスト書式プリセットを上書き")),
                            tr_format(QStringLiteral("「{0}」を現在の書式で上書きしますか？"), *plan.existing_name)))
        return;
    put_user_preset(store, *name,
                    user_preset_record(UserPresetKind::TextStyles, text_style_payload_from_state(*clip), user_preset_saved_at_now()));
    if (!save_user_preset_store(*settings, UserPresetKind::TextStyles, store)) {
        // The flush failed: the preset may not outlive this session.
        host_.show_warning(velmora::tr(TEXT_STYLE_PRESET_TITLE), velmora::tr(USER_PRESET_FLUSH_FAILED_MESSAGE));
        refresh_preset_combo(*name);
        return;
    }
    refresh_preset_combo(*name);
    services_.show_status(tr_format(QStringLiteral("テキスト書式プリセット「{0}」を保存しました。"), *name), 4000);
}

void TextStyleController::delete_selected_preset() {
    const QString chosen = chosen_preset_name();
    if (chosen.isEmpty()) return;
    const auto settings = host_.preset_settings();
    Json store = load_user_preset_store(*settings, UserPresetKind::TextStyles);
    const auto stored = matching_user_preset_name(store, chosen);
    // The combo can be out of date if the store changed meanwhile; reloading drops the missing
    // name without a message.
    if (!stored) {
        refresh_preset_combo();
        return;
    }
    if (!host_.ask_question(velmora::tr(QStringLiteral("テキスト書式プリセットを削除")),
                            tr_format(QStringLiteral("「{0}」を削除しますか？"), *stored)))
        return;
    store.erase(stored->toStdString());
    const bool saved = save_user_preset_store(*settings, UserPresetKind::TextStyles, store);
    refresh_preset_combo();
    if (!saved) {
        host_.show_warning(velmora::tr(TEXT_STYLE_PRESET_TITLE), velmora::tr(USER_PRESET_FLUSH_FAILED_MESSAGE));
        return;
    }
    services_.show_status(tr_format(QStringLiteral("テキスト書式プリセット「{0}」を削除しました。"), *stored), 3500);
}

void TextStyleController::apply_selected_preset() {
    const QString chosen = chosen_preset_name();
    if (chosen.isEmpty()) return;
    const Json store = load_user_preset_store(*host_.preset_settings(), UserPresetKind::TextStyles);
    const auto stored = matching_user_preset_name(store, chosen);
    // Stays empty when the name is not in the store, so a vanished preset and an unreadable record
    // lead to the same warning.
    std::optional<Json> payload;
    if (stored)
        payload = user_preset_record_payload(store.at(stored->toStdString()),
                                             QString::fromLatin1(user_preset_kind_info(UserPresetKind::TextStyles).record_format));
    // The paste would reject a bad payload too, but with its clipboard message; checking here
    // gives the broken-preset warning instead.
    if (!payload || !normalized_text_style_payload(*payload)) {
        host_.show_warning(velmora::tr(TEXT_STYLE_PRESET_TITLE), velmora::tr(USER_PRESET_BROKEN_MESSAGE));
        return;
    }
    const QString name = stored.value_or(chosen);
    // Passing the payload leaves the copied style in the clipboard untouched, and `true` fixes the
    // targets to the text panel, matching the condition for enabling the button.
    paste_text_style_to_selected(true, payload, tr_format(QStringLiteral("テキスト書式プリセット「{0}」を適用"), name),
                                 QStringLiteral("text-style-preset-apply"), tr_format(QStringLiteral("書式プリセット「{0}」"), name));
}

}  // namespace velmora::inspector
