// The sequence settings page's staging rules and its user presets.
#include "timeline/sequence_settings_controller.h"

#include "core/sequence_timecode.h"
#include "i18n/localization.h"
#include "shell/widget_kit.h"
#include "timeline/sequence_settings_page.h"

#include <QDateTime>

#include <algorithm>

namespace velmora::timeline {

namespace {

const QString PRESET_TITLE = QStringLiteral("シーケンス・静止画プリセット");

}  // namespace

// Overwrites duration, size and rate in place and leaves the other fields of info alone. The
// floors keep every result usable: a zero or negative duration becomes 1 ms, and a side below 16
// becomes 16. Raising the denominator to 1 rules out a division by zero, so 30000/1001 gives about
// 29.97 and 30/0 gives 30.
void fit_independent_sequence_info(VideoInfo &info, std::int64_t duration_ms, std::int64_t width,
                                   std::int64_t height, std::int64_t fps_num, std::int64_t fps_den) {
    info.duration_ms = std::max<std::int64_t>(1, duration_ms);
    info.width = std::max<std::int64_t>(16, width);
    info.height = std::max<std::int64_t>(16, height);
    info.fps = double(fps_num) / double(std::max<std::int64_t>(1, fps_den));
}

// The audio stream count is fixed at 0, since no reference video stands behind these numbers. The
// rate is not passed on here.
Json independent_reference_media(const VideoInfo &info) {
    return Json{{"duration_ms", info.duration_ms}, {"width", info.width}, {"height", info.height}, {"audio_stream_count", 0}};
}

// Two lines of text: 1920 by 1080 at 30000/1001 with NDF reads "1920×1080 / 29.970 fps NDF" on the
// first. Only the second goes through translation.
QString independent_sequence_info_text(const VideoInfo &info, const QString &mode) {
    return QStringLiteral("%1×%2 / %3 fps %4\n").arg(info.width).arg(info.height).arg(info.fps, 0, 'f', 3).arg(mode) +
           velmora::tr(QStringLiteral("基準動画を使用しない独立シーケンス"));
}

SequenceSettingsController::SequenceSettingsController(SequenceSettingsHost &host, HostServices &services,
                                                       SequenceSettingsPage *page, QObject *parent)
    : QObject(parent), host_(host), services_(services), page_(page) {}

// Wires the preset row and the still duration only; mark_pending(), choose_canvas_color() and
// apply() are left for other callers to invoke. Call it once per page, because a second call would
// connect every lambda again and each click would act twice.
void SequenceSettingsController::connect_page() {
    if (!page_) return;
    // Picking a preset only updates the buttons; its values reach the page when the apply button
    // is clicked.
    connect(page_->sequence_user_preset_combo, &::QComboBox::currentIndexChanged, this,
            [this] { page_->update_preset_buttons(); });
    connect(page_->sequence_user_preset_apply_button, &::QPushButton::clicked, this, [this] { apply_selected_preset(); });
    connect(page_->sequence_user_preset_save_button, &::QPushButton::clicked, this, [this] { save_current_preset(); });
    connect(page_->sequence_user_preset_delete_button, &::QPushButton::clicked, this,
            [this] { delete_selected_preset(); });
    // The still duration is not staged like the other settings: it is remembered as soon as
    // editing ends, without waiting for apply().
    connect(page_->default_still_duration_spin, &::QDoubleSpinBox::editingFinished, this,
            [this] { persist_still_duration(); });
}

std::tuple<std::int64_t, std::int64_t, QString> SequenceSettingsController::staged_rate_and_mode() const {
    const SequenceSettingsValues applied = host_.applied_settings();
    if (!page_) return {applied.fps_num, applied.fps_den, applied.timecode_mode};
    return page_->staged_rate_and_mode(applied);
}

// Compares the whole page with the applied settings each time, so putting a value back by hand
// clears the pending mark again. Does nothing while a snapshot is being restored.
void SequenceSettingsController::mark_pending() {
    if (host_.restoring_snapshot() || !page_ || !page_->sequence_timecode_combo) return;
    const SequenceSettingsValues applied = host_.applied_settings();
    auto [num, den, mode] = page_->staged_rate_and_mode(applied);
    // The mode that comes back replaces the staged one, so the comparison below sees the mode
    // after the drop-frame rule, not the raw choice.
    mode = page_->enforce_drop_frame(num, den, mode);
    const SequenceSettingsValues staged{page_->canvas_width_spin->value(), page_->canvas_height_spin->value(),
                                        colour_key(page_->pending_canvas_color), num, den, mode,
                                        page_->selected_audio_sync_accuracy()};
    page_->set_pending(sequence_settings_pending(staged, applied));
}

void SequenceSettingsController::choose_canvas_color() {
    if (!page_) return;
    // A cancelled picker becomes an invalid colour, so cancelling and an unusable answer leave by
    // the same test with the staged colour untouched.
    const QColor colour = host_.pick_canvas_colour(page_->pending_canvas_color).value_or(QColor());
    if (!colour.isValid()) return;
    page_->pending_canvas_color = colour;
    page_->restyle_canvas_color_button(colour);
    mark_pending();
}

// Turns the staged page into one request for the host. It answers nothing about the outcome, so a
// caller that needs to know must read the applied settings again, as apply_selected_preset() does.
void SequenceSettingsController::apply() {
    if (!page_) return;
    const bool has_sequence = services_.has_sequence();
    const SequenceSettingsValues applied = host_.applied_settings();
    auto [num, den, mode] = page_->staged_rate_and_mode(applied);
    if (mode == QStringLiteral("DF") && !sequence_timecode::supports_drop_frame(num, den)) {
        mode = QStringLiteral("NDF");
        // Signals are held back so that correcting the combo does not set off its change handlers
        // in the middle of the apply. The earlier blocking state is put back afterwards, not
        // simply switched off.
        const bool blocked = page_->sequence_timecode_combo->blockSignals(true);
        page_->sequence_timecode_combo->setCurrentText(mode);
        page_->sequence_timecode_combo->blockSignals(blocked);
        services_.show_status(QStringLiteral("DFは29.97fpsまたは59.94fpsでのみ使用できます。NDFへ戻しました。"), 5000);
    }
    SequenceApplyRequest request;
    request.values = {page_->canvas_width_spin->value(), page_->canvas_height_spin->value(),
                      colour_key(page_->pending_canvas_color), num, den, mode, page_->selected_audio_sync_accuracy()};
    const SequenceSettingsValues &wanted = request.values;
    // The old size is held to at least 1, and the size comparison below uses these held values
    // too.
    request.old_width = std::max(1, applied.width);
    request.old_height = std::max(1, applied.height);
    const bool size_changed = wanted.width != request.old_width || wanted.height != request.old_height;
    const bool canvas_changed = size_changed || wanted.color != colour_key(QColor(applied.color));
    // Numerator and denominator are compared separately, so going from 30/1 to 60/2 counts as a
    // timing change although the rate is the same.
    const bool timing_changed =
        num != applied.fps_num || den != applied.fps_den || mode != applied.timecode_mode;
    request.sync_changed = wanted.audio_sync != applied.audio_sync;
    // Nothing differs, so the host gets no request; without a sequence it is still told that the
    // settings were touched.
    if (!canvas_changed && !timing_changed && !request.sync_changed) {
        if (!has_sequence) host_.note_settings_touched_without_sequence();
        page_->set_pending(false);
        return;
    }
    // Only a timing change on an existing sequence needs consent. A refusal drops the whole
    // request, including any canvas or sync change staged with it.
    if (timing_changed && has_sequence && !host_.restoring_snapshot() &&
        !host_.ask_question(QStringLiteral("シーケンス設定を変更"),
                            QStringLiteral("シーケンスのFPSまたはタイムコード方式を変更しますか？\n\n"
                                           "タイムコード表示とフレーム境界が変わる場合があります。"))) {
        host_.show_applied_settings();
        return;
    }
    // The scaling choice counts only with a new size; a ticked box beside a pure colour or rate
    // change scales nothing.
    request.scale_clips = page_->scale_layers_checkbox->isChecked() && size_changed;
    host_.apply_sequence(request);
}

int SequenceSettingsController::current_still_duration_ms() const {
    if (!page_ || !page_->default_still_duration_spin)
        return normalized_still_duration_ms(Json(host_.remembered_still_duration_ms()));
    return page_->still_duration_ms();
}

void SequenceSettingsController::persist_still_duration() {
    host_.remember_still_duration_ms(current_still_duration_ms(), true);
}

// Takes the staged canvas and timing, so a preset can be saved before they are applied. The sync
// accuracy is the applied one, unlike in apply().
Json SequenceSettingsController::current_preset_payload() const {
    const SequenceSettingsValues applied = host_.applied_settings();
    if (!page_) return sequence_user_preset_payload(applied, current_still_duration_ms());
    const auto [num, den, mode] = page_->staged_rate_and_mode(applied);
    const SequenceSettingsValues staged{page_->canvas_width_spin->value(), page_->canvas_height_spin->value(),
                                        colour_key(page_->pending_canvas_color), num, den, mode, applied.audio_sync};
    return sequence_user_preset_payload(staged, current_still_duration_ms());
}

// No name keeps the combo's current choice, while an empty name selects nothing. The store is
// loaded afresh, so a caller must save its changes before calling this.
void SequenceSettingsController::refresh_preset_combo(const std::optional<QString> &selected_name) {
    if (!page_ || !page_->sequence_user_preset_combo) return;
    const Json store = host_.load_preset_store();
    const QString wanted = normalized_user_preset_name(
        selected_name.value_or(page_->sequence_user_preset_combo->currentData().toString()));
    std::optional<QString> stored;
    if (!wanted.isEmpty()) stored = matching_user_preset_name(store, wanted);
    page_->refresh_preset_combo(sorted_user_preset_names(store), stored);
}

// A cancelled prompt and a blank name both answer nothing; only the blank name brings a warning.
std::optional<QString> SequenceSettingsController::prompt_preset_name(const QString &title, const QString &proposed) {
    const std::optional<QString> typed = host_.prompt_preset_name(title, proposed);
    if (!typed) return std::nullopt;
    const QString name = normalized_user_preset_name(*typed);
    if (name.isEmpty()) {
        host_.show_warning(title, QStringLiteral("プリセット名を入力してください。"));
        return std::nullopt;
    }
    return name;
}

void SequenceSettingsController::save_current_preset() {
    if (!page_) return;
    const auto name = prompt_preset_name(QStringLiteral("シーケンス・静止画プリセットを保存"),
                                         page_->sequence_user_preset_combo->currentData().toString());
    if (!name) return;
    const auto payload = normalized_sequence_user_preset_payload(current_preset_payload());
    if (!payload) {
        host_.show_warning(PRESET_TITLE, QStringLiteral("現在の設定をプリセットとして保存できません。"));
        return;
    }
    // Edits go to this local copy, so leaving at the limit or at the overwrite question changes
    // nothing stored.
    Json store = host_.load_preset_store();
    const PresetSavePlan plan = plan_user_preset_save(store, *name);
    if (plan.check == PresetSaveCheck::StoreFull) {
        host_.show_warning(PRESET_TITLE, QStringLiteral("保存できるプリセットは100件までです。"));
        return;
    }
    if (plan.check == PresetSaveCheck::Overwrite &&
        !host_.ask_question(QStringLiteral("シーケンス・静止画プリセットを上書き"),
                            _format_template(QStringLiteral("「{0}」を現在の設定で上書きしますか？"), {*plan.existing_name})))
        return;
    // The time is converted to an explicit UTC offset so that the ISO text carries it, ending for
    // example in +09:00; a plain local time would be written without one.
    put_user_preset(store, *name,
                    sequence_user_preset_record(*payload, QDateTime::currentDateTime().toOffsetFromUtc(
                                                              QDateTime::currentDateTime().offsetFromUtc())
                                                              .toString(Qt::ISODate)));
    host_.save_preset_store(store);
    refresh_preset_combo(*name);
    services_.show_status(_format_template(QStringLiteral("シーケンス・静止画プリセット「{0}」を保存しました。"), {*name}),
                      4000);
}

void SequenceSettingsController::delete_selected_preset() {
    if (!page_) return;
    const QString selected = page_->selected_preset_name();
    if (selected.isEmpty()) return;
    Json store = host_.load_preset_store();
    const auto stored = matching_user_preset_name(store, selected);
    // The combo listed a name the store no longer holds, so the list is rebuilt and nothing is
    // deleted.
    if (!stored) {
        refresh_preset_combo();
        return;
    }
    if (!host_.ask_question(QStringLiteral("シーケンス・静止画プリセットを削除"),
                            _format_template(QStringLiteral("「{0}」を削除しますか？"), {*stored})))
        return;
    store.erase(stored->toStdString());
    host_.save_preset_store(store);
    refresh_preset_combo(QString());
    services_.show_status(_format_template(QStringLiteral("シーケンス・静止画プリセット「{0}」を削除しました。"), {*stored}),
                      3500);
}

// Puts the preset on the page, runs the normal apply() with its question, then judges success by
// what the host reports as applied.
void SequenceSettingsController::apply_selected_preset() {
    if (!page_) return;
    const QString selected = page_->selected_preset_name();
    if (selected.isEmpty()) return;
    const Json store = host_.load_preset_store();
    const auto stored = matching_user_preset_name(store, selected);
    // Stays empty when the name is gone, the record cannot be read or its content fails
    // normalization; all three end in the same warning.
    std::optional<Json> payload;
    if (stored)
        if (const auto data = user_preset_record_payload(store.at(stored->toStdString()), SEQUENCE_PRESET_RECORD_FORMAT))
            payload = normalized_sequence_user_preset_payload(*data);
    if (!payload) {
        host_.show_warning(PRESET_TITLE, QStringLiteral("プリセットデータが壊れているため適用できません。"));
        return;
    }
    // Must be read before the preset is shown, which overwrites the spin box; the cancelled path
    // below restores this value.
    const int remembered_ms = current_still_duration_ms();
    const int width = int((*payload)["canvas"]["width"].get<std::int64_t>());
    const int height = int((*payload)["canvas"]["height"].get<std::int64_t>());
    const std::int64_t num = (*payload)["sequence"]["fps_num"].get<std::int64_t>();
    const std::int64_t den = (*payload)["sequence"]["fps_den"].get<std::int64_t>();
    const QString mode = json_qstring((*payload)["sequence"]["timecode_mode"]);
    const QString colour = json_qstring((*payload)["canvas"]["color"]);
    const int still_ms = int((*payload)["still_duration_ms"].get<std::int64_t>());
    page_->show_preset_values(width, height, num, den, mode, still_ms);
    page_->pending_canvas_color = QColor(colour);
    page_->restyle_canvas_color_button(page_->pending_canvas_color);
    mark_pending();
    // A preset equal to the applied settings leaves nothing pending and skips apply(), yet still
    // counts as taken below. Without a sequence apply() runs regardless, so the host hears of the
    // touched settings.
    if (page_->settings_pending || !services_.has_sequence()) apply();
    const SequenceSettingsValues applied = host_.applied_settings();
    // A refused question or a mode that apply() changed from DF to NDF shows up here as a
    // mismatch. The sync accuracy is left out because the preset does not set it on the page.
    const bool taken = applied.width == width && applied.height == height && applied.fps_num == num &&
                       applied.fps_den == den && applied.timecode_mode == mode &&
                       colour_key(QColor(applied.color)) == colour;
    if (taken) {
        persist_still_duration();
        services_.show_status(
            _format_template(QStringLiteral("シーケンス・静止画プリセット「{0}」を適用しました。"), {*stored}), 4500);
        return;
    }
    // Only the still duration is undone here, since it was changed outside the request that
    // apply() handles.
    page_->set_still_duration_ms_silently(remembered_ms);
    host_.remember_still_duration_ms(remembered_ms, false);
    services_.show_status(QStringLiteral("シーケンス・静止画プリセットの適用を取り消しました。"), 4500);
}

}  // namespace velmora::timeline
