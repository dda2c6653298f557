// The profile and encoder rows of the export settings dialog, gated by the
// engines: which rows are enabled, hidden and selected, the profile's note
// and file name, and the profile and encoder choice in force.  The rules
// live in engines/export_engine_plan.h; this file applies them to the
// dialog's pull-downs.  See export_road_controller.h.
#include "export/export_road_controller.h"

#include "i18n/localization.h"
#include "i18n/localized_qt.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStandardItemModel>

namespace velmora {

namespace {

// Applies the engine plan's row states to the dialog's profile and encoder pull-downs and works
// out which profile and encoder are in force. Rows are matched by key, and an active key in the
// runner comes before the dialog's selection, which comes before a default, so the answers also
// exist without a dialog. Selections made by this code are silent: the signal is blocked, and the
// caller has to bring dependent widgets up to date itself. on_profile_changed is the full update,
// running from the encoder rows through the file names to the summary.
engines::Translate translator() {
    return [](const QString &text) { return velmora::tr(text); };
}

// A row with no stored data, or with empty data, is known by its visible text, so changing that
// text also changes the key.
QString combo_row_key(const QComboBox *combo, int row) {
    const QVariant data = combo->itemData(row);
    return data.isValid() && !data.toString().isEmpty() ? data.toString() : combo->itemText(row);
}

QString combo_current_key(const QComboBox *combo) {
    // An absent pull-down or one with nothing selected gives an empty key, which the callers
    // replace with a default.
    if (!combo || combo->currentIndex() < 0) return {};
    return combo_row_key(combo, combo->currentIndex());
}

// The list keeps row order without gaps, so an index found in it can be used directly as a row
// number.
QStringList combo_keys(const QComboBox *combo) {
    QStringList keys;
    for (int row = 0; row < combo->count(); ++row) keys << combo_row_key(combo, row);
    return keys;
}

void apply_rows(QComboBox *combo, const engines::ChoiceRowsState &state) {
    // Either cast gives null if the pull-down uses another kind of model or view; the enabling or
    // the hiding is then skipped and the selection still works.
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    auto *view = qobject_cast<QListView *>(combo->view());
    // Stops at the shorter of the two lists; rows without a state keep the one they have.
    for (int row = 0; row < combo->count() && row < int(state.rows.size()); ++row) {
        if (model && model->item(row)) model->item(row)->setEnabled(state.rows[size_t(row)].enabled);
        if (view) view->setRowHidden(row, state.rows[size_t(row)].hidden);
    }
    if (state.select_key) {
        const int row = combo_keys(combo).indexOf(*state.select_key);
        // A key that is not in the list leaves the current selection alone instead of clearing it.
        if (row >= 0) {
            // For the profile pull-down an unblocked change would run on_profile_changed in the
            // middle of the refresh.
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(row);
        }
    }
}

void select_key(QComboBox *combo, const QString &key) {
    const int row = combo_keys(combo).indexOf(key);
    if (row >= 0) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(row);
    }
}

// The engine plan reads the export catalogue through its own small records;
// they are filled from the export tables so that both always agree.
engines::PlanProfile plan_profile_of(const ExportProfile &profile) {
    engines::PlanProfile plan;
    plan.key = profile.key;
    plan.label = profile.label;
    plan.extension = profile.extension;
    plan.video_encoder_candidates = profile.video_encoder_candidates;
    plan.license_requirement = profile.license_requirement;
    return plan;
}

engines::PlanEncoderChoice plan_choice_of(const ExportEncoderChoice &choice) {
    // The values are assigned by position, so this order must match the order of the fields in
    // PlanEncoderChoice.
    return {choice.key, choice.label, choice.codec, choice.license_requirement};
}

}  // namespace

engines::PlanProfile ExportRoadController::current_plan_profile() const {
    // While the runner has an active profile, a new selection in the dialog does not change the
    // answer.
    if (!runner_->active_profile_key().isEmpty()) return plan_profile_of(export_profile(runner_->active_profile_key()));
    const QString key = combo_current_key(dialog_ ? dialog_->export_profile_combo.data() : nullptr);
    return plan_profile_of(export_profile(key.isEmpty() ? STANDARD_MP4 : key));
}

engines::PlanEncoderChoice ExportRoadController::current_plan_encoder_choice() const {
    // Three sources are tried in turn: the active key, the dialog's key and the default for the
    // profile in force. A key that encoder_choice does not know falls through to the next one.
    if (!runner_->active_encoder_choice_key().isEmpty())
        if (const auto choice = encoder_choice(runner_->active_encoder_choice_key())) return plan_choice_of(*choice);
    if (const auto choice = encoder_choice(combo_current_key(dialog_ ? dialog_->encoder_combo.data() : nullptr)))
        return plan_choice_of(*choice);
    const QString key = runner_->active_profile_key().isEmpty()
                            ? combo_current_key(dialog_ ? dialog_->export_profile_combo.data() : nullptr)
                            : runner_->active_profile_key();
    return plan_choice_of(default_encoder_choice(export_profile(key.isEmpty() ? STANDARD_MP4 : key)));
}

void ExportRoadController::refresh_profile_choice_state() {
    QComboBox *combo = dialog_ ? dialog_->export_profile_combo.data() : nullptr;
    if (!combo) return;
    apply_rows(combo, engines::profile_rows_state(combo_keys(combo), combo_current_key(combo),
                                                  requested_profile_key_, host_->encoder_availability(),
                                                  host_->engine_audit_pending()));
}

void ExportRoadController::refresh_encoder_choice_state() {
    QComboBox *combo = dialog_ ? dialog_->encoder_combo.data() : nullptr;
    if (!combo) return;
    // The encoder rows depend on the profile in force, so a change of profile has to be in place
    // before this runs.
    apply_rows(combo, engines::encoder_rows_state(current_plan_profile(), combo_keys(combo), combo_current_key(combo),
                                                  requested_encoder_key_, host_->encoder_availability()));
    combo->setProperty(RAW_TOOLTIP_PROPERTY, true);
    combo->setToolTip(velmora::tr(engines::ENCODER_LIST_TOOLTIP));
}

void ExportRoadController::on_profile_changed() {
    const engines::PlanProfile profile = current_plan_profile();
    refresh_encoder_choice_state();
    if (dialog_) {
        if (QLabel *note = dialog_->export_profile_note) note->setText(velmora::tr(engines::profile_note(profile.key)));
        if (QLineEdit *edit = dialog_->output_name_edit) {
            edit->setPlaceholderText(velmora::tr(QStringLiteral("例：video_edited")) + profile.extension);
            const QString name = edit->text().trimmed();
            // An empty name stays empty, so the placeholder set above remains visible.
            if (!name.isEmpty()) {
                // A name typed with a trailing separator ("clips/") keeps its
                // last folder name as the stem, as everywhere else a name is
                // normalised.
                const QString normalised =
                    normalized_output_filename(name, export_profile(profile.key), QStringLiteral("video_edited"));
                // The comparison uses the untrimmed text, so surrounding blanks also count as a
                // difference. An unchanged name is not set again, which leaves the cursor where it
                // is.
                if (normalised != edit->text()) {
                    // Keeps textChanged from refreshing the summary now; the call at the end does
                    // it once the queue's names are done too.
                    const QSignalBlocker block(edit);
                    edit->setText(normalised);
                }
            }
        }
    }
    renormalize_queue_filenames();
    sync_setting_enabled_state();
    // Needed even though renormalize_queue_filenames refreshes the summary, because that method
    // returns early on an empty queue.
    refresh_summary();
}

void ExportRoadController::select_default_choices() {
    if (dialog_) {
        // The profile comes first because the encoder rows refreshed below are worked out from it.
        // Both selections are silent, so on_profile_changed does not run from here.
        select_key(dialog_->export_profile_combo, engines::PLAN_STANDARD_MP4);
        select_key(dialog_->encoder_combo, QStringLiteral("auto_h264"));
    }
    refresh_profile_choice_state();
    refresh_encoder_choice_state();
}

QString ExportRoadController::requested_encoder_key() const {
    return engines::requested_export_encoder_key(current_plan_profile(), current_plan_encoder_choice(),
                                                 host_->encoder_availability(), translator());
}

}  // namespace velmora
