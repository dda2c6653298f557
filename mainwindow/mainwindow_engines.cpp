// MainWindow glue of the FFmpeg engines: the host adapter of the
// EngineController (engines/engine_controller.h), which owns the engine
// paths, the audits and their workers, the encoders found, the project
// warning and the notices; and the widgets the engines gate: the inspector's
// engine-backed effect controls and notes, the export profile and encoder
// rows, and the export engine plan of a batch.  The rules live in engines/
// (feature_gating.h, export_engine_plan.h).
//
// The widgets gated here belong to the inspector page and the export
// settings panel.  They are found by object name ("encoder_combo",
// "perspective_checkbox", ...), the member names those panels give them, so
// that whatever part of the window exists is gated and the rest is skipped.
#include "mainwindow/app.h"

#include "core/errors.h"
#include "engines/tool_runner.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMetaObject>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>

namespace velmora {

namespace {

const char OWN_TOOLTIP_PROPERTY[] = "velmoraOwnToolTip";

engines::Translate translator() {
    return [](const QString &text) { return velmora::tr(text); };
}

template <typename T>
T *named(const QObject *window, const char *name) {
    return window->findChild<T *>(QString::fromLatin1(name));
}

// Children whose object names begin with `prefix`, in creation order.
QList<QWidget *> named_series(const QObject *window, const QString &prefix) {
    QList<QWidget *> out;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->objectName().startsWith(prefix)) out << widget;
    return out;
}

void set_raw_text(QLabel *label, const QString &text) {
    label->setProperty(RAW_TEXT_PROPERTY, true);
    label->setText(text);
}

// Sets an already translated tooltip; an empty text restores the
// control's own tooltip, remembered the first time it is gated.
void set_gated_tooltip(QWidget *widget, const QString &translated) {
    if (!widget) return;
    if (!widget->property(OWN_TOOLTIP_PROPERTY).isValid()) widget->setProperty(OWN_TOOLTIP_PROPERTY, widget->toolTip());
    widget->setProperty(RAW_TOOLTIP_PROPERTY, true);
    widget->setToolTip(translated.isEmpty() ? widget->property(OWN_TOOLTIP_PROPERTY).toString() : translated);
}

QString combo_row_key(const QComboBox *combo, int row) {
    const QVariant data = combo->itemData(row);
    return data.isValid() && !data.toString().isEmpty() ? data.toString() : combo->itemText(row);
}

QString combo_current_key(const QComboBox *combo) {
    if (!combo || combo->currentIndex() < 0) return {};
    return combo_row_key(combo, combo->currentIndex());
}

QStringList combo_keys(const QComboBox *combo) {
    QStringList keys;
    for (int row = 0; row < combo->count(); ++row) keys << combo_row_key(combo, row);
    return keys;
}

void apply_rows(QComboBox *combo, const engines::ChoiceRowsState &state) {
    auto *model = qobject_cast<QStandardItemModel *>(combo->model());
    auto *view = qobject_cast<QListView *>(combo->view());
    for (int row = 0; row < combo->count() && row < int(state.rows.size()); ++row) {
        if (model && model->item(row)) model->item(row)->setEnabled(state.rows[size_t(row)].enabled);
        if (view) view->setRowHidden(row, state.rows[size_t(row)].hidden);
    }
    if (state.select_key) {
        const int row = combo_keys(combo).indexOf(*state.select_key);
        if (row >= 0) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(row);
        }
    }
}

std::vector<engines::TimeRange> item_ranges(const QList<ExportQueueItem> &items) {
    std::vector<engines::TimeRange> pairs;
    for (const ExportQueueItem &item : items) pairs.emplace_back(item.start_ms, item.end_ms);
    return engines::export_ranges(pairs);
}

}  // namespace

// ---------------------------------------------------------------------------
// The controller's host.

class WindowEngineHost : public engines::EngineHost {
public:
    explicit WindowEngineHost(MainWindow &window) : w(window) {}

    bool shutting_down() const override { return w._shutting_down(); }
    double now() const override { return w._now(); }
    QString translate(const QString &text) const override { return velmora::tr(text); }
    QString translate_format(const QString &template_text, const QStringList &values) const override {
        return tr_format_values(template_text, values);
    }
    void mark_worker_started(QThread *worker, const QString &category, const QString &detail) override {
        w._mark_worker_started(worker, category, detail);
    }
    void record_worker_finished(QThread *worker) override {
        w._record_worker_finished(worker, QStringLiteral("finished"));
    }
    void append_log(const QString &event) override { w._append_performance_log(event); }
    std::vector<engines::GatedClip> gated_clips() const override {
        std::vector<engines::GatedClip> clips;
        for (const auto &[id, runtime] : w.layers) {
            if (!runtime) continue;
            const std::shared_ptr<TrackState> track = w.tracks.value(runtime->state.track_id);
            clips.push_back({&runtime->state, runtime->state.visual_enabled_for(track.get())});
        }
        return clips;
    }
    void show_encoder_info(const QString &text) override {
        if (auto *label = named<QLabel>(&w, "encoder_info_label")) set_raw_text(label, text);
    }
    void refresh_feature_controls() override { w._refresh_restricted_feature_ui(); }
    void refresh_export_choices() override {
        w._refresh_export_profile_choice_state();
        w._refresh_encoder_choice_state();
    }
    void show_status(const QString &text, int duration_ms) override { w.statusBar()->showMessage(text, duration_ms); }
    void show_message(engines::MessageIcon icon, const engines::PlanMessage &message, bool wait) override {
        if (!wait) {
            auto *box = new ::QMessageBox(::QMessageBox::Icon(int(icon)), message.title, message.text,
                                          ::QMessageBox::Ok, &w);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
            return;
        }
        // The texts are translated already: Qt's own box shows them as they are.
        ::QMessageBox box(::QMessageBox::Icon(int(icon)), message.title, message.text, ::QMessageBox::Ok, &w);
        if (!message.informative.isEmpty()) box.setInformativeText(message.informative);
        if (!message.detailed.isEmpty()) box.setDetailedText(message.detailed);
        box.exec();
    }

    MainWindow &w;
};

void MainWindow::_create_engines() {
    _engine_host = std::make_unique<WindowEngineHost>(*this);
    _engines = std::make_unique<engines::EngineController>(*_engine_host, _application_root);
}

// ---------------------------------------------------------------------------
// Gated controls.

void MainWindow::_refresh_restricted_feature_ui() {
    const engines::FeatureGates gates = _engines->feature_gates();
    const auto gate_group = [this](const engines::FeatureGate &gate, std::initializer_list<const char *> names) {
        for (const char *name : names) set_gated_tooltip(named<QWidget>(this, name), velmora::tr(gate.tooltip));
    };
    gate_group(gates.color, {"color_brightness_slider", "color_contrast_slider", "color_saturation_slider"});
    gate_group(gates.blur, {"background_blur_checkbox", "background_blur_strength_slider"});
    gate_group(gates.shadow, {"drop_shadow_checkbox", "drop_shadow_opacity_slider", "drop_shadow_blur_slider",
                              "drop_shadow_offset_x_spin", "drop_shadow_offset_y_spin", "reset_drop_shadow_button"});
    const QString perspective_tip = gates.perspective.available ? QString() : velmora::tr(gates.perspective.note);
    for (const char *name : {"perspective_checkbox", "perspective_reset_button", "perspective_top_button",
                             "perspective_bottom_button", "perspective_left_button", "perspective_right_button"})
        set_gated_tooltip(named<QWidget>(this, name), perspective_tip);
    for (QWidget *spin : named_series(this, QStringLiteral("perspective_spin"))) set_gated_tooltip(spin, perspective_tip);
    for (QWidget *label : named_series(this, QStringLiteral("perspective_scrub_label"))) {
        set_gated_tooltip(label, perspective_tip);
        label->setEnabled(gates.perspective.available);
    }
    const std::pair<const char *, const engines::FeatureGate *> notes[] = {
        {"color_adjustment_license_note", &gates.color},
        {"background_blur_license_note", &gates.blur},
        {"drop_shadow_license_note", &gates.shadow},
        {"perspective_license_note", &gates.perspective}};
    for (const auto &[name, gate] : notes) {
        auto *label = named<QLabel>(this, name);
        if (!label) continue;
        set_raw_text(label, engines::gate_note_text(*gate, translator()));
        label->setVisible(!gate->available);
    }
    if (auto *section = named<QWidget>(this, "perspective_section")) section->setVisible(gates.perspective_section_visible);
    if (auto *action = named<QAction>(this, "perspective_reset_action")) {
        action->setVisible(gates.perspective_section_visible);
        action->setEnabled(gates.perspective_reset_enabled);
    }
    if (canvas_view && canvas_view->metaObject()->indexOfMethod("set_perspective_editing_available(bool)") >= 0)
        QMetaObject::invokeMethod(canvas_view, "set_perspective_editing_available", Q_ARG(bool, gates.perspective.available));
    _refresh_export_profile_choice_state();
    _refresh_encoder_choice_state();
    // With a clip selected the inspector reloads it, which enables or
    // disables the controls themselves.
    if (selected_layer_id && layers.contains(*selected_layer_id)) _load_selected_layer_into_controls();
}

std::vector<engines::RestrictedFeatureUse> MainWindow::_restricted_feature_uses(
    const std::optional<QList<ExportQueueItem>> &export_items, bool include_inactive) const {
    return _engines->restricted_feature_uses(
        export_items ? std::optional<std::vector<engines::TimeRange>>(item_ranges(*export_items)) : std::nullopt,
        include_inactive);
}

QString MainWindow::_restricted_use_detail(const std::vector<engines::RestrictedFeatureUse> &uses) const {
    return _engines->restricted_use_detail(uses);
}

// ---------------------------------------------------------------------------
// Export profiles and encoder choices.

namespace {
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
    return {choice.key, choice.label, choice.codec, choice.license_requirement};
}
}  // namespace

engines::PlanProfile MainWindow::_current_export_profile() const {
    if (!_export_runner->active_profile_key().isEmpty()) return plan_profile_of(export_profile(_export_runner->active_profile_key()));
    const QString key = combo_current_key(named<QComboBox>(this, "export_profile_combo"));
    return plan_profile_of(export_profile(key.isEmpty() ? STANDARD_MP4 : key));
}

engines::PlanEncoderChoice MainWindow::_current_export_encoder_choice() const {
    if (!_export_runner->active_encoder_choice_key().isEmpty())
        if (const auto choice = encoder_choice(_export_runner->active_encoder_choice_key())) return plan_choice_of(*choice);
    if (const auto choice = encoder_choice(combo_current_key(named<QComboBox>(this, "encoder_combo"))))
        return plan_choice_of(*choice);
    const QString key = _export_runner->active_profile_key().isEmpty()
                            ? combo_current_key(named<QComboBox>(this, "export_profile_combo"))
                            : _export_runner->active_profile_key();
    return plan_choice_of(default_encoder_choice(export_profile(key.isEmpty() ? STANDARD_MP4 : key)));
}

void MainWindow::_refresh_export_profile_choice_state() {
    auto *combo = named<QComboBox>(this, "export_profile_combo");
    if (!combo) return;
    apply_rows(combo, engines::profile_rows_state(combo_keys(combo), combo_current_key(combo),
                                                  _loaded_project_requested_profile_key, _engines->encoder_availability(),
                                                  _engines->audit_pending()));
}

void MainWindow::_refresh_encoder_choice_state() {
    auto *combo = named<QComboBox>(this, "encoder_combo");
    if (!combo) return;
    apply_rows(combo, engines::encoder_rows_state(_current_export_profile(), combo_keys(combo), combo_current_key(combo),
                                                  _loaded_project_requested_encoder_key, _engines->encoder_availability()));
    combo->setProperty(RAW_TOOLTIP_PROPERTY, true);
    combo->setToolTip(velmora::tr(engines::ENCODER_LIST_TOOLTIP));
}

void MainWindow::_on_export_profile_changed() {
    const engines::PlanProfile profile = _current_export_profile();
    _refresh_encoder_choice_state();
    if (auto *note = named<QLabel>(this, "export_profile_note")) note->setText(velmora::tr(engines::profile_note(profile.key)));
    if (auto *edit = named<QLineEdit>(this, "output_name_edit")) {
        edit->setPlaceholderText(velmora::tr(QStringLiteral("例：video_edited")) + profile.extension);
        const QString name = edit->text().trimmed();
        if (!name.isEmpty()) {
            const QString normalised = engines::plan_output_filename(name, profile, QStringLiteral("video_edited"));
            if (normalised != edit->text()) {
                const QSignalBlocker block(edit);
                edit->setText(normalised);
            }
        }
    }
    if (!export_queue.isEmpty()) {
        for (int i = 0; i < export_queue.size(); ++i)
            export_queue[i].filename = _normalized_queue_filename(export_queue[i].filename, i + 1);
        _refresh_range_table();
    }
    _sync_setting_enabled_state();
    _refresh_export_ui_summary();
}

void MainWindow::_select_default_export_choices() {
    if (auto *combo = named<QComboBox>(this, "export_profile_combo")) {
        const int row = combo_keys(combo).indexOf(engines::PLAN_STANDARD_MP4);
        if (row >= 0) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(row);
        }
    }
    if (auto *combo = named<QComboBox>(this, "encoder_combo")) {
        const int row = combo_keys(combo).indexOf(QStringLiteral("auto_h264"));
        if (row >= 0) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(row);
        }
    }
    _refresh_export_profile_choice_state();
    _refresh_encoder_choice_state();
    _refresh_restricted_feature_ui();
}

// ---------------------------------------------------------------------------
// The export engine plan.

QStringList MainWindow::_export_required_filters(const std::optional<QList<ExportQueueItem>> &export_items) const {
    return _engines->required_filters(
        export_items ? std::optional<std::vector<engines::TimeRange>>(item_ranges(*export_items)) : std::nullopt);
}

QString MainWindow::_requested_export_encoder_key() const {
    return engines::requested_export_encoder_key(_current_export_profile(), _current_export_encoder_choice(),
                                                 _engines->encoder_availability(), translator());
}

}  // namespace velmora
