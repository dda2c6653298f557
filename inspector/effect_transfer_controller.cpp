/*
 * Copies the effect settings of one clip and lays them on others, with either the clipboard or the
 * named preset store in between. Copy and save both build a payload from the primary clip and the
 * categories it offers; paste and preset apply both check a payload, pick the keys to apply and
 * hand over to apply_to_targets. That method runs one edit over the unlocked selected clips, then
 * shows notices, refreshes previews and sound, and reports the result. The preset bar keeps its
 * selection in the combo's item data, and each preset action loads the store again before it looks
 * a name up.
 */
#include "inspector/effect_transfer_controller.h"

#include "core/model.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"
#include "inspector/effect_appliers.h"
#include "inspector/effects_payload.h"
#include "inspector/inspector_page.h"
#include "shell/widget_kit.h"

#include <QComboBox>
#include <QHash>
#include <QPushButton>
#include <QSignalBlocker>

namespace velmora::inspector {

namespace {

// A key outside the category list comes back as its own text, so a payload with unknown keys still
// gives a readable message.
QString transfer_label(const QString &key) { return velmora::tr(effect_category_source_label_of_key(key)); }

QStringList transfer_labels(const QStringList &keys) {
    QStringList labels;
    for (const QString &key : keys) labels << transfer_label(key);
    return labels;
}

QStringList transfer_keys(const QList<EffectCategory> &categories) {
    QStringList keys;
    for (EffectCategory category : categories) keys << effect_category_key(category);
    return keys;
}

}  // namespace

EffectTransferController::EffectTransferController(EffectTransferHost &host, HostServices &services, QObject *parent)
    : QObject(parent), host_(host), services_(services) {}

// Needs page_ to be set already; without a page or a combo nothing is connected. The closing
// refresh fills the list and sets the buttons for the first time.
void EffectTransferController::connect_preset_bar() {
    InspectorPage *p = page_;
    if (!p || !p->effect_user_preset_combo) return;
    connect(p->effect_user_preset_combo, &::QComboBox::currentIndexChanged, this, [this] { update_preset_buttons(); });
    connect(p->effect_user_preset_apply_button, &::QPushButton::clicked, this, [this] { apply_selected_preset(); });
    connect(p->effect_user_preset_save_button, &::QPushButton::clicked, this, [this] { save_selected_preset(); });
    connect(p->effect_user_preset_delete_button, &::QPushButton::clicked, this, [this] { delete_selected_preset(); });
    refresh_preset_combo();
}

// The list depends on more than the clip record: the perspective engine feature and the clip's
// audio stream are passed in as well. An id without a clip offers nothing.
QList<EffectCategory> EffectTransferController::available_categories(const QString &layer_id) const {
    const LayerState *clip = host_.clip(layer_id);
    if (!clip) return {};
    const EffectClipContext context = host_.clip_context(layer_id);
    return available_effect_categories(*clip, {host_.engine_features().perspective, context.has_audio_stream});
}

// Pairs of JSON key and untranslated label, in the order available_categories gives; the label
// still has to be translated when shown.
QList<std::pair<QString, QString>> EffectTransferController::category_entries(const QString &layer_id) const {
    QList<std::pair<QString, QString>> entries;
    for (EffectCategory category : available_categories(layer_id))
        entries.append({effect_category_key(category), effect_category_source_label(category)});
    return entries;
}

// The overlap of what the clipboard carries and what this clip offers, in the clip's order. With
// crop and audio on the clipboard and a clip that offers transform and crop, only crop is listed.
QList<std::pair<QString, QString>> EffectTransferController::paste_entries(const QString &layer_id) const {
    const std::optional<Json> payload = clipboard_payload();
    if (!payload) return {};
    const QStringList carried = effects_payload_category_keys(*payload);
    QList<std::pair<QString, QString>> entries;
    for (const auto &entry : category_entries(layer_id))
        if (carried.contains(entry.first)) entries.append(entry);
    return entries;
}

std::optional<Json> EffectTransferController::clipboard_payload() const {
    const std::optional<QByteArray> bytes = host_.clipboard_effects();
    if (!bytes) return std::nullopt;
    return read_effects_clipboard_bytes(*bytes);
}

// ---- Copy ---------------------------------------------------------------------

void EffectTransferController::copy_selected_effects(const QString &category) {
    // Taken before any lookup, so the metric covers building the payload and putting it on the
    // clipboard too.
    const double started = services_.now();
    const std::optional<QString> layer_id = host_.primary_clip_id();
    const LayerState *clip = layer_id ? host_.clip(*layer_id) : nullptr;
    if (!clip) {
        services_.show_status(velmora::tr(QStringLiteral("エフェクトをコピーするクリップを選択してください。")), 3000);
        return;
    }
    const QList<EffectCategory> offered = available_categories(*layer_id);
    QList<EffectCategory> chosen;
    // "all" must be tested first, because effect_category_from_key knows no such category. An
    // unknown key, or a category this clip does not offer, leaves the list empty and ends in the
    // message below.
    if (category == EFFECT_CATEGORY_ALL_KEY) {
        chosen = offered;
    } else if (const auto requested = effect_category_from_key(category); requested && offered.contains(*requested)) {
        chosen = {*requested};
    }
    if (chosen.isEmpty()) {
        services_.show_status(velmora::tr(QStringLiteral("選択クリップには指定したエフェクトがありません。")), 4000);
        return;
    }
    const EffectClipContext context = host_.clip_context(*layer_id);
    const Json payload = build_effects_payload(*clip, chosen, context.source_width, context.source_height);
    host_.put_effects_on_clipboard(effects_payload_bytes(payload));
    const QStringList keys = transfer_keys(chosen);
    services_.record_metric(QStringLiteral("effects-copy"), started,
                            QStringLiteral("layer=%1 categories=%2").arg(*layer_id, keys.join(u'+')),
                            EDIT_METRIC_THRESHOLD_MS);
    services_.show_status(tr_format(QStringLiteral("「{0}」の{1}をコピーしました。"), clip->name,
                                transfer_labels(keys).join(velmora::tr(QStringLiteral("・")))),
                      5000);
}

// ---- Paste and preset apply ------------------------------------------------------

void EffectTransferController::apply_to_targets(const Json &payload, const QStringList &chosen,
                                                const TransferTexts &texts,
                                                const std::function<QString(int)> &label_for,
                                                const std::function<QString(int)> &success_for,
                                                const std::function<QString(int, const QList<int> &)> &detail_for,
                                                double started) {
    // Ids without a clip and repeated ids are dropped, with the selection order kept, so that no
    // clip is edited or counted twice.
    QStringList requested;
    for (const QString &id : host_.selected_clip_ids())
        if (host_.clip(id) && !requested.contains(id)) requested << id;
    QStringList targets;
    int locked = 0;
    // Locked clips are set aside rather than stopping the whole run: with three clips selected and
    // one locked, two are edited and the message reports 1.
    for (const QString &id : requested) {
        if (host_.clip_locked(id)) ++locked;
        else targets << id;
    }
    // Two cases end here: everything selected was locked, or no clip was selected at all. The
    // locked count tells them apart, so the user gets the message that fits.
    if (targets.isEmpty()) {
        if (locked > 0) host_.show_locked_layer_message();
        else services_.show_status(velmora::tr(texts.no_target), texts.no_target_ms);
        return;
    }
    if (locked > 0) services_.show_status(tr_format(texts.locked_template, locked), 4000);

    // What each target needs besides its record, gathered before the edit.
    QHash<QString, EffectClipContext> contexts;
    for (const QString &id : targets) contexts.insert(id, host_.clip_context(id));
    // Holds what is the same for every target, the frame rate and the engine features. The source
    // size differs by clip and is filled in on a copy inside the loop.
    EffectApplyContext base;
    std::tie(base.fps_num, base.fps_den) = host_.sequence_fps();
    base.features = host_.engine_features();
    // The payload is const, so this lookup cannot add a missing member: callers must pass one that
    // has "categories". The preset path gets here only after finding at least one category in it.
    const Json &categories = payload["categories"];

    QList<int> counts(int(EFFECT_CATEGORY_COUNT), 0);  // by the enum's value
    EffectApplyNotices notices;
    // The callback fills counts and notices through references to these locals, and both are read
    // once run_edit has returned.
    const canvas::LayerEditResult result = host_.run_edit([&](canvas::LayerRecords &records) {
        canvas::LayerEditResult edit;
        for (const QString &id : targets) {
            // The edit writes to the records it is handed, so each clip is looked up again here
            // instead of through the host. An id they do not hold is skipped.
            LayerState *clip = records.find(id);
            if (!clip) continue;
            const EffectClipContext &facts = contexts[id];
            // A fresh copy for each clip, so one clip's source size cannot carry over to the next.
            EffectApplyContext context = base;
            context.source_width = facts.source_width;
            context.source_height = facts.source_height;
            bool changed = false;
            // The appliers run in this order: the transform rebuilds the
            // keyframes before the visual category sets their opacity.
            for (EffectCategory category : EFFECT_WRITER_ORDER) {
                const QString key = effect_category_key(category);
                // Only membership in the chosen keys matters, not their order. Keys outside the
                // category list never come up in this loop, so they have no effect.
                if (!chosen.contains(key)) continue;
                const auto value = categories.find(key.toStdString());
                if (value == categories.end() || !value->is_object()) continue;
                // Tested for each clip, so in a mixed selection a category can be skipped on one
                // clip and still reach another.
                if (!effect_category_fits_clip(category, *clip, facts.has_audio_stream)) continue;
                if (apply_effect_category(category, *clip, *value, context, notices)) {
                    changed = true;
                    // Counts changed clips, not attempts. If crop changes two clips and color one
                    // of them, counts[1] becomes 2 and counts[6] becomes 1, while two ids are
                    // listed as changed.
                    ++counts[int(category)];
                }
            }
            if (changed) edit.changed_ids << id;
        }
        // The label needs the final number of changed clips, so it is made last. With no change
        // the result keeps its default outcome and gets no label.
        if (!edit.changed_ids.isEmpty()) {
            edit.outcome = canvas::EditOutcome::Changed;
            edit.label = label_for(int(edit.changed_ids.size()));
        }
        return edit;
    });
    // Shown before the test for changes, so a closed gate is explained even when it was the reason
    // nothing changed. add_common drops repeats: three clips meeting the same closed gate give one
    // notice.
    for (const QString &label : notices.common_labels) host_.show_feature_notice(label);
    if (notices.perspective_restricted) host_.show_restricted_notice(QStringLiteral("perspective"));

    const bool deinterlace_chosen = chosen.contains(effect_category_key(EffectCategory::Deinterlace));
    for (const QString &id : result.changed_ids) {
        // Read back from the host, because the record pointers belong to the callback above.
        const LayerState *clip = host_.clip(id);
        if (!clip) continue;
        // Proxies and paused stills are keyed by the deinterlace mode: a
        // pasted mode restarts the clip's preview whichever category changed it.
        if (deinterlace_chosen && (clip->kind == ClipKind::Base || clip->kind == ClipKind::Video))
            host_.restart_deinterlaced_preview(id);
        // Done for every changed clip with an audio source, whichever category changed it.
        if (clip->has_audio_source()) host_.reapply_clip_audio(id);
    }

    // Nothing changed means no player sync and no metric, only the message.
    if (!result.changed()) {
        services_.show_status(velmora::tr(texts.no_change), 5000);
        return;
    }
    const int changed = int(result.changed_ids.size());
    // The table, the timeline and the inspector's controls follow the
    // model's announcement of the pasted clips.
    host_.sync_players();
    // Moves the counts from enum order to EFFECT_PRESET_ORDER, the order in which both detail_for
    // callbacks index them. The two orders agree, with Audio at 5 in both, but EFFECT_WRITER_ORDER
    // has it last, at 10, and would not fit.
    QList<int> preset_counts;
    for (EffectCategory category : EFFECT_PRESET_ORDER) preset_counts << counts[int(category)];
    services_.record_metric(texts.metric, started, detail_for(changed, preset_counts), EDIT_METRIC_THRESHOLD_MS);
    services_.show_status(success_for(changed), 5000);
}

void EffectTransferController::paste_effects_to_selected(const QString &category) {
    if (host_.edit_blocked()) return;
    const double started = services_.now();
    const std::optional<Json> payload = clipboard_payload();
    if (!payload) {
        services_.show_status(velmora::tr(QStringLiteral("貼り付け可能なVelmoraエフェクトがありません。")), 3000);
        return;
    }
    const QStringList carried = effects_payload_category_keys(*payload);
    QStringList chosen;
    // "all" takes the carried keys as they are, including any outside the category list. A single
    // key is checked against the clipboard only; whether it suits a clip is decided for each
    // target in apply_to_targets.
    if (category == EFFECT_CATEGORY_ALL_KEY) chosen = carried;
    else if (carried.contains(category)) chosen = {category};
    if (chosen.isEmpty()) {
        services_.show_status(velmora::tr(QStringLiteral("クリップボードに指定したエフェクトがありません。")), 3500);
        return;
    }
    const QString labels = transfer_labels(chosen).join(velmora::tr(QStringLiteral("・")));
    TransferTexts texts;
    texts.no_target = QStringLiteral("エフェクトの貼り付け先クリップを選択してください。");
    texts.no_target_ms = 3000;
    texts.locked_template = QStringLiteral("ロック中の{0}クリップを除外して貼り付けます。");
    // One text for two cases, because the appliers answer only whether a field changed, not why it
    // stayed the same.
    texts.no_change = QStringLiteral("選択クリップに適用できるエフェクトがないか、設定値がすでに同じです。");
    texts.metric = QStringLiteral("effects-paste");
    // The callbacks capture labels and chosen by reference, which relies on apply_to_targets
    // calling them before it returns.
    apply_to_targets(
        *payload, chosen, texts,
        [&](int count) { return _format_template(EFFECT_PASTE_LABEL_TEMPLATE, {QString::number(count), labels}); },
        [&](int count) { return tr_format(QStringLiteral("{0}クリップへ{1}を貼り付けました。"), count, labels); },
        [&](int count, const QList<int> &counts) {
            QStringList words{QStringLiteral("clips=%1").arg(count),
                              QStringLiteral("categories=%1").arg(chosen.join(u'+'))};
            // All categories are written, zeros included: crop pasted on two clips gives "clips=2
            // categories=crop transform=0 crop=2" and zeros for the rest.
            for (std::size_t i = 0; i < EFFECT_PRESET_ORDER.size(); ++i)
                words << QStringLiteral("%1=%2").arg(effect_category_key(EFFECT_PRESET_ORDER[i])).arg(counts[int(i)]);
            return words.join(u' ');
        },
        started);
}

// Reads the item's data rather than its visible text, so the placeholder's wording is never taken
// for a preset name. Callers treat an empty result as no preset selected.
QString EffectTransferController::combo_name() const {
    if (!page_ || !page_->effect_user_preset_combo) return {};
    return host_.effect_presets().normalized_name(page_->effect_user_preset_combo->currentData().toString());
}

void EffectTransferController::apply_selected_preset() {
    if (host_.edit_blocked()) return;
    const QString name = combo_name();
    if (name.isEmpty()) return;
    EffectPresetStore &presets = host_.effect_presets();
    const Json store = presets.load();
    // The stored spelling can differ from the requested one, for example in letter case, so the
    // lookup in the store and the messages use the matched name.
    const std::optional<QString> stored = presets.matching_name(store, name);
    std::optional<Json> payload;
    if (stored) payload = presets.record_payload(store[stored->toStdString()]);
    // The order of these tests matters: each needs the one before it, and get<std::string>()
    // throws on a value that is not a string. A preset that is no longer in the store fails here
    // too and gets the same warning.
    const bool readable = payload && payload->is_object() && payload->contains("format") &&
                          (*payload)["format"].is_string() &&
                          (*payload)["format"].get<std::string>() == EFFECTS_PAYLOAD_FORMAT.toStdString();
    if (!readable) {
        host_.show_warning(EFFECT_PRESET_TITLE, QStringLiteral("プリセットデータが壊れているため適用できません。"));
        return;
    }
    QStringList chosen;
    // Without "categories" this is a null value, which fails is_object() below, so nothing is
    // chosen and the warning follows.
    const Json categories = payload->contains("categories") ? (*payload)["categories"] : Json();
    // Walks the closed list instead of the payload's own keys, so unknown keys are dropped here
    // and chosen follows EFFECT_PRESET_ORDER.
    for (EffectCategory category : EFFECT_PRESET_ORDER) {
        const std::string key = effect_category_key(category).toStdString();
        if (categories.is_object() && categories.contains(key) && categories[key].is_object())
            chosen << effect_category_key(category);
    }
    if (chosen.isEmpty()) {
        host_.show_warning(EFFECT_PRESET_TITLE, QStringLiteral("適用可能なエフェクト設定がありません。"));
        return;
    }
    const QString preset_name = *stored;
    TransferTexts texts;
    texts.no_target = QStringLiteral("プリセットの適用先クリップを選択してください。");
    texts.no_target_ms = 3500;
    texts.locked_template = QStringLiteral("ロック中の{0}クリップを除外して適用します。");
    texts.no_change = QStringLiteral("選択クリップに適用できる設定がないか、設定値がすでに同じです。");
    texts.metric = QStringLiteral("effect-preset-apply");
    // The start time is taken in this call, so the metric leaves out loading and checking the
    // preset; the paste metric does include reading the clipboard.
    apply_to_targets(
        *payload, chosen, texts,
        [&](int count) { return _format_template(EFFECT_PRESET_LABEL_TEMPLATE, {QString::number(count), preset_name}); },
        [&](int count) {
            return tr_format(QStringLiteral("{0}クリップへエフェクトプリセット「{1}」を適用しました。"), count, preset_name);
        },
        [&](int count, const QList<int> &counts) {
            QStringList per_category;
            for (const QString &key : chosen) {
                const auto category = effect_category_from_key(key);
                // The search cannot fail and *category is set, because chosen was built from this
                // same array. Crop changed on two clips and audio on one gives "crop:2,audio:1".
                const auto at = std::find(EFFECT_PRESET_ORDER.begin(), EFFECT_PRESET_ORDER.end(), *category);
                per_category << QStringLiteral("%1:%2").arg(key).arg(counts[int(at - EFFECT_PRESET_ORDER.begin())]);
            }
            // All values go into one arg() call, which replaces the markers in a single pass, so a
            // preset name containing "%3" stays as it is. That form takes only strings, hence
            // QString::number.
            return QStringLiteral("clips=%1 preset=%2 categories=%3 counts=%4")
                .arg(QString::number(count), preset_name, chosen.join(u'+'), per_category.join(u','));
        },
        services_.now());
}

// ---- The preset bar ---------------------------------------------------------------

void EffectTransferController::refresh_preset_combo(const std::optional<QString> &selected_name) {
    if (!page_ || !page_->effect_user_preset_combo) return;
    WheelSafeComboBox *combo = page_->effect_user_preset_combo;
    EffectPresetStore &presets = host_.effect_presets();
    // Must come before clear(), which drops the current selection that combo_name reads. Without a
    // given name the present selection is kept.
    const QString wanted = selected_name ? presets.normalized_name(*selected_name) : combo_name();
    const Json store = presets.load();
    {
        // Clearing and filling would each send currentIndexChanged and run update_preset_buttons
        // on a half-built list. The signals stay blocked to the end of this block, so the buttons
        // are updated by hand after it.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItem(EFFECT_PRESET_PLACEHOLDER, QString());
        for (const QString &name : presets.sorted_names(store)) combo->addRawItem(name, name);
        // Index 0 is the placeholder, and it stays selected when the wanted name is no longer in
        // the store.
        int index = 0;
        if (const std::optional<QString> match = presets.matching_name(store, wanted)) {
            const int found = combo->findData(*match);
            if (found >= 0) index = found;
        }
        combo->setCurrentIndex(index);
    }
    update_preset_buttons();
}

void EffectTransferController::update_preset_buttons() {
    if (!page_ || !page_->effect_user_preset_combo) return;
    const bool chosen = !combo_name().isEmpty();
    if (page_->effect_user_preset_apply_button) page_->effect_user_preset_apply_button->setEnabled(chosen);
    if (page_->effect_user_preset_delete_button) page_->effect_user_preset_delete_button->setEnabled(chosen);
    // Saving needs no selected preset, since it asks for a name and can create a new one.
    if (page_->effect_user_preset_save_button) page_->effect_user_preset_save_button->setEnabled(true);
}

void EffectTransferController::save_selected_preset() {
    const std::optional<QString> layer_id = host_.primary_clip_id();
    const LayerState *clip = layer_id ? host_.clip(*layer_id) : nullptr;
    if (!clip) {
        services_.show_status(velmora::tr(QStringLiteral("プリセットにするクリップを選択してください。")), 3500);
        return;
    }
    const QList<EffectCategory> offered = available_categories(*layer_id);
    if (offered.isEmpty()) {
        services_.show_status(velmora::tr(QStringLiteral("選択クリップには保存可能なエフェクトがありません。")), 4000);
        return;
    }
    const EffectClipContext context = host_.clip_context(*layer_id);
    // The payload and the clip's name are taken before the prompts, and the clip pointer is not
    // used after them. What gets saved is the clip as it was when the save began.
    const Json payload = build_effects_payload(*clip, offered, context.source_width, context.source_height);
    const QString clip_name = clip->name;
    EffectPresetStore &presets = host_.effect_presets();
    const QString current = combo_name();
    // Suggesting the selected preset's name makes updating it the short way; otherwise the name is
    // built from the clip's.
    const QString suggested = current.isEmpty() ? tr_format(QStringLiteral("{0} エフェクト"), clip_name) : current;
    const std::optional<QString> name = presets.prompt_name(QStringLiteral("エフェクトプリセットを保存"), suggested);
    // A cancelled prompt and an empty name both end here with the store untouched.
    if (!name || name->isEmpty()) return;

    Json store = presets.load();
    const std::optional<QString> existing = presets.matching_name(store, *name);
    // The limit holds only for new names. With 99 presets a new one is stored as the hundredth;
    // with 100 a new name is refused, but an existing preset can still be overwritten.
    if (!existing && store.size() >= 100) {
        host_.show_warning(EFFECT_PRESET_TITLE, QStringLiteral("保存できるプリセットは100件までです。"));
        return;
    }
    if (existing) {
        if (!host_.ask_question(QStringLiteral("エフェクトプリセットを上書き"),
                                tr_format(QStringLiteral("「{0}」を現在の設定で上書きしますか？"), *existing)))
            return;
        // Another letter case is a new name: it goes to the end.
        if (*existing != *name) store.erase(existing->toStdString());
    }
    store[name->toStdString()] = presets.make_record(payload);
    const bool flushed = presets.save(store);
    // Runs whether or not the save succeeded: the list is rebuilt from what the store loads, with
    // the saved name selected if it is found there.
    refresh_preset_combo(*name);
    if (!flushed) {
        services_.show_status(velmora::tr(QStringLiteral("設定を保存できませんでした。")), 5000);
        return;
    }
    services_.show_status(tr_format(QStringLiteral("エフェクトプリセット「{0}」を保存しました（{1}）。"), *name,
                                transfer_labels(effects_payload_category_keys(payload)).join(QStringLiteral(" / "))),
                      5000);
}

void EffectTransferController::delete_selected_preset() {
    const QString name = combo_name();
    if (name.isEmpty()) return;
    EffectPresetStore &presets = host_.effect_presets();
    Json store = presets.load();
    const std::optional<QString> stored = presets.matching_name(store, name);
    // The combo listed a preset that the store no longer has: the list is brought up to date and
    // there is nothing to confirm or delete.
    if (!stored) {
        refresh_preset_combo();
        return;
    }
    if (!host_.ask_question(QStringLiteral("エフェクトプリセットを削除"),
                            tr_format(QStringLiteral("「{0}」を削除しますか？"), *stored)))
        return;
    store.erase(stored->toStdString());
    const bool flushed = presets.save(store);
    // Without a given name the refresh looks for the deleted one, which is still current in the
    // combo. Once it is gone from the store the selection falls back to the placeholder, and the
    // apply and delete buttons follow.
    refresh_preset_combo();
    if (!flushed) {
        services_.show_status(velmora::tr(QStringLiteral("設定を保存できませんでした。")), 5000);
        return;
    }
    services_.show_status(tr_format(QStringLiteral("エフェクトプリセット「{0}」を削除しました。"), *stored), 3500);
}

}  // namespace velmora::inspector
