// MainWindow glue of the FFmpeg engines: the start-up audit and the lazy
// hardware encoder test in their workers, the encoder summary, the gating of
// the engine-backed effect controls, the restricted-feature warning and
// notices, the export profile and encoder rows, and the export engine plan.
// The rules live in engines/ (feature_gating.h, export_engine_plan.h); this
// file gathers the window's state, calls them and applies the answers.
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
// Audit lifecycle.

void MainWindow::_detect_encoders() {
    if (_shutting_down() || _worker_is_running(ffmpeg_audit_worker)) return;
    _ffmpeg_engine_audit_pending = true;
    _ffmpeg_engine_audit_error.clear();
    available_encoders.clear();
    if (auto *label = named<QLabel>(this, "encoder_info_label"))
        set_raw_text(label, velmora::tr(QStringLiteral("LGPL／GPL FFmpegの機能を実機確認中…")));
    _refresh_restricted_feature_ui();

    auto *worker = new engines::DualFFmpegAuditWorker(_application_root, _engine_audit_call, this);
    ffmpeg_audit_worker = worker;
    _mark_worker_started(worker, QStringLiteral("ffmpeg-engine-audit"));
    connect(worker, &engines::DualFFmpegAuditWorker::succeeded, this, &MainWindow::_on_ffmpeg_engine_audit_succeeded);
    connect(worker, &engines::DualFFmpegAuditWorker::failed, this, &MainWindow::_on_ffmpeg_engine_audit_failed);
    connect(worker, &QThread::finished, this, [this, worker] { _on_ffmpeg_engine_audit_finished(worker); });
    worker->start();
}

void MainWindow::_on_ffmpeg_engine_audit_succeeded(const engines::DualAuditPtr &audit) {
    if (_shutting_down() || !audit) return;
    _ffmpeg_engine_audit = audit;
    _ffmpeg_engine_audit_pending = false;
    _ffmpeg_engine_audit_error.clear();
    // The standard engine's programs serve every media task, whether or not
    // the engine passed its audit.
    if (const auto path = _engine_binary_path(*audit->lgpl, QStringLiteral("ffmpeg"))) ffmpeg_path = *path;
    if (const auto path = _engine_binary_path(*audit->lgpl, QStringLiteral("ffprobe"))) ffprobe_path = *path;
    const QStringList encoders = engines::encoders_from_engine_audit(*audit);
    available_encoders = QSet<QString>(encoders.begin(), encoders.end());
    _hardware_encoder_audit_pending = true;
    _update_encoder_audit_ui();
    _refresh_restricted_feature_ui();
    // Preview playback: the proxies waiting for an encoder are queued here
    // ("engine-audit") once the proxy queue exists.
    QTimer::singleShot(350, this, [this] { _start_lazy_hardware_encoder_audit(); });
    QTimer::singleShot(0, this, [this] { _warn_if_project_uses_unavailable_restricted_features(); });
}

void MainWindow::_on_ffmpeg_engine_audit_failed(const QString &message) {
    if (_shutting_down()) return;
    _ffmpeg_engine_audit.reset();
    _ffmpeg_engine_audit_pending = false;
    _ffmpeg_engine_audit_error = message.isEmpty() ? velmora::tr(QStringLiteral("FFmpeg能力監査に失敗しました。")) : message;
    available_encoders.clear();
    if (auto *label = named<QLabel>(this, "encoder_info_label"))
        set_raw_text(label, tr_format(QStringLiteral("FFmpeg機能監査に失敗: {0}"), velmora::tr(_ffmpeg_engine_audit_error)));
    _refresh_restricted_feature_ui();
}

void MainWindow::_on_ffmpeg_engine_audit_finished(QThread *worker) {
    _record_worker_finished(worker, QStringLiteral("finished"));
    if (ffmpeg_audit_worker == worker) ffmpeg_audit_worker = nullptr;
    worker->deleteLater();
}

void MainWindow::_start_lazy_hardware_encoder_audit() {
    if (_shutting_down()) {
        _hardware_encoder_audit_pending = false;
        return;
    }
    if (hardware_encoder_audit_worker) return;
    std::vector<std::pair<QString, engines::EngineAudit>> engines_to_test;
    if (_ffmpeg_engine_audit) {
        if (_ffmpeg_engine_audit->lgpl->available) engines_to_test.emplace_back(QStringLiteral("lgpl"), *_ffmpeg_engine_audit->lgpl);
        if (_ffmpeg_engine_audit->gpl->available) engines_to_test.emplace_back(QStringLiteral("gpl"), *_ffmpeg_engine_audit->gpl);
    }
    if (engines_to_test.empty() || engines_to_test.front().first != QLatin1String("lgpl")) {
        _hardware_encoder_audit_pending = false;
        _update_encoder_audit_ui();
        // Preview playback: the next proxy job starts here once the proxy
        // queue exists (it waits while the hardware test is pending).
        return;
    }
    auto *worker = new engines::HardwareEncoderAuditWorker(engines_to_test, _hardware_encoder_runner, this);
    hardware_encoder_audit_worker = worker;
    _mark_worker_started(worker, QStringLiteral("hardware-encoder-audit"), QStringLiteral("mode=single-sequential"));
    connect(worker, &engines::HardwareEncoderAuditWorker::result_ready, this,
            &MainWindow::_on_hardware_encoder_audit_result);
    connect(worker, &engines::HardwareEncoderAuditWorker::failed, this, &MainWindow::_on_hardware_encoder_audit_failed);
    connect(worker, &QThread::finished, this, [this, worker] { _on_hardware_encoder_audit_finished(worker); });
    worker->start();
}

void MainWindow::_on_hardware_encoder_audit_result(const QString &engine_key, const QString &encoder,
                                                   const engines::CapabilityTest &result) {
    if (_shutting_down() || !_ffmpeg_engine_audit) return;
    try {
        // The verdict was computed on a copy: it is stored in the shared
        // audit, where every selection of that engine sees it.
        _ffmpeg_engine_audit->engine(engine_key)->encoder_tests[encoder.trimmed().toLower()] = result;
    } catch (const Error &) {
        return;
    }
    // A hardware encoder without its driver fails fast; the user sees only
    // that it stays off, the log keeps the reason.
    if (result.tested && !result.available)
        _append_performance_log(QStringLiteral("encoder-audit-unavailable engine=") + engine_key +
                                QStringLiteral(" encoder=") + encoder + QStringLiteral(" detail=") + result.detail);
    const QStringList encoders = engines::encoders_from_engine_audit(*_ffmpeg_engine_audit);
    available_encoders = QSet<QString>(encoders.begin(), encoders.end());
    _update_encoder_audit_ui();
}

void MainWindow::_on_hardware_encoder_audit_failed(const QString &engine_key, const QString &encoder,
                                                   const QString &message) {
    if (_shutting_down()) return;
    _append_performance_log(QStringLiteral("encoder-audit-failed engine=") +
                            (engine_key.isEmpty() ? QStringLiteral("-") : engine_key) + QStringLiteral(" encoder=") +
                            (encoder.isEmpty() ? QStringLiteral("hardware") : encoder) + QStringLiteral(" error=") + message);
}

void MainWindow::_on_hardware_encoder_audit_finished(QThread *worker) {
    _record_worker_finished(worker, QStringLiteral("finished"));
    if (hardware_encoder_audit_worker == worker) hardware_encoder_audit_worker = nullptr;
    _hardware_encoder_audit_pending = false;
    if (!_shutting_down()) {
        if (_ffmpeg_engine_audit) {
            const QStringList encoders = engines::encoders_from_engine_audit(*_ffmpeg_engine_audit);
            available_encoders = QSet<QString>(encoders.begin(), encoders.end());
        }
        _update_encoder_audit_ui();
        // Preview playback: the next proxy job starts here once the proxy
        // queue exists.
    }
    worker->deleteLater();
}

void MainWindow::_stop_engine_workers() {
    for (QThread *thread : {static_cast<QThread *>(ffmpeg_audit_worker.data()),
                            static_cast<QThread *>(hardware_encoder_audit_worker.data())}) {
        if (!thread) continue;
        if (auto *audit = qobject_cast<engines::DualFFmpegAuditWorker *>(thread)) audit->cancel();
        if (auto *hardware = qobject_cast<engines::HardwareEncoderAuditWorker *>(thread)) hardware->cancel();
    }
    // Cancelled runs end within a poll step plus the kill graces.
    for (QThread *thread : {static_cast<QThread *>(ffmpeg_audit_worker.data()),
                            static_cast<QThread *>(hardware_encoder_audit_worker.data())})
        if (thread) thread->wait();
}

void MainWindow::_update_encoder_audit_ui() {
    QStringList encoders(available_encoders.begin(), available_encoders.end());
    const bool shared = _ffmpeg_engine_audit && engines::shares_one_system_build(*_ffmpeg_engine_audit);
    if (auto *label = named<QLabel>(this, "encoder_info_label"))
        set_raw_text(label, engines::encoder_summary_text(encoders, _hardware_encoder_audit_pending, shared, translator()));
    _refresh_export_profile_choice_state();
    _refresh_encoder_choice_state();
}

std::optional<QString> MainWindow::_engine_binary_path(const engines::EngineAudit &engine, const QString &name) {
    if (!engine.paths) return std::nullopt;
    const QString path = name == QLatin1String("ffprobe") ? engine.paths->ffprobe : engine.paths->ffmpeg;
    if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
    return path;
}

// ---------------------------------------------------------------------------
// Capability queries and gated controls.

engines::CapabilityMap MainWindow::_engine_capabilities() const {
    return engines::engine_capabilities(_ffmpeg_engine_audit.get());
}

bool MainWindow::_restricted_feature_available(const QString &feature) const {
    return engines::restricted_feature_available(_ffmpeg_engine_audit.get(), feature);
}

bool MainWindow::_ffmpeg_feature_available(const QString &feature) const {
    return engines::ffmpeg_feature_available(_ffmpeg_engine_audit.get(), feature);
}

bool MainWindow::_state_has_saved_perspective(const LayerState *state) {
    return engines::state_has_saved_perspective(state);
}

bool MainWindow::_project_has_saved_perspective() const {
    for (const auto &[id, runtime] : layers)
        if (runtime && engines::state_has_saved_perspective(&runtime->state)) return true;
    return false;
}

std::vector<engines::GatedClip> MainWindow::_gated_clips() const {
    std::vector<engines::GatedClip> clips;
    for (const auto &[id, runtime] : layers) {
        if (!runtime) continue;
        const std::shared_ptr<TrackState> track = tracks.value(runtime->state.track_id);
        clips.push_back({&runtime->state, runtime->state.visual_enabled_for(track.get())});
    }
    return clips;
}

void MainWindow::_refresh_restricted_feature_ui() {
    const engines::FeatureGates gates = engines::feature_gates(_ffmpeg_engine_audit.get(), _ffmpeg_engine_audit_pending,
                                                               _project_has_saved_perspective());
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
    const std::vector<engines::TimeRange> ranges = export_items ? item_ranges(*export_items) : std::vector<engines::TimeRange>();
    return engines::restricted_feature_uses(_gated_clips(), ranges, include_inactive);
}

QString MainWindow::_restricted_use_detail(const std::vector<engines::RestrictedFeatureUse> &uses) {
    return engines::restricted_use_detail(uses, translator());
}

void MainWindow::_warn_if_project_uses_unavailable_restricted_features() {
    if (_shutting_down() || _ffmpeg_engine_audit_pending) return;
    _refresh_restricted_feature_ui();
    std::vector<engines::RestrictedFeatureUse> missing;
    for (const engines::RestrictedFeatureUse &use : _restricted_feature_uses(std::nullopt, true))
        if (!_restricted_feature_available(use.feature)) missing.push_back(use);
    const auto signature = engines::restricted_warning_signature(missing);
    if (missing.empty() || signature == _project_restricted_warning_signature) return;
    _project_restricted_warning_signature = signature;
    _show_engine_message(int(::QMessageBox::Warning),
                         {velmora::tr(engines::RESTRICTED_WARNING_TITLE), velmora::tr(engines::RESTRICTED_WARNING_TEXT),
                          engines::restricted_warning_informative_text(missing, translator()),
                          _restricted_use_detail(missing)});
}

void MainWindow::_show_restricted_feature_notice(const QString &feature) {
    engines::NoticeThrottle throttle;
    throttle.set_last_at(_restricted_notice_last_at);
    if (!throttle.allow(_now())) return;
    _restricted_notice_last_at = throttle.last_at();
    const QString label = engines::GPL_FILTER_LABELS.value(feature, feature);
    statusBar()->showMessage(tr_format(engines::RESTRICTED_NOTICE_TEMPLATE, velmora::tr(label)), engines::NOTICE_DURATION_MS);
}

void MainWindow::_show_common_ffmpeg_feature_notice(const QString &label) {
    engines::NoticeThrottle throttle;
    throttle.set_last_at(_restricted_notice_last_at);
    if (!throttle.allow(_now())) return;
    _restricted_notice_last_at = throttle.last_at();
    statusBar()->showMessage(tr_format(engines::COMMON_NOTICE_TEMPLATE, velmora::tr(label)), engines::NOTICE_DURATION_MS);
}

// The missing-engine warning says why no road gave an engine, not only that
// none was found.  The constructor calls it, so the box is opened without
// waiting for it.
void MainWindow::_check_dependencies() {
    if (ffmpeg_path && !ffmpeg_path->isEmpty() && ffprobe_path && !ffprobe_path->isEmpty()) return;
    const auto [ffmpeg_name, ffprobe_name] = engines::_binary_names();
    QStringList missing;
    if (!ffmpeg_path || ffmpeg_path->isEmpty()) missing << ffmpeg_name;
    if (!ffprobe_path || ffprobe_path->isEmpty()) missing << ffprobe_name;
    const QString reason =
        _engine_missing_reason.isEmpty() ? QStringLiteral("program フォルダに配置してください。") : _engine_missing_reason;
    const engines::PlanMessage message{velmora::tr(QStringLiteral("FFmpegが見つかりません")),
                                       velmora::tr(reason) + QStringLiteral("\n\n") + missing.join(QLatin1Char('\n')),
                                       {},
                                       {}};
    if (_engine_message_box) {
        _engine_message_box(int(::QMessageBox::Warning), message);
        return;
    }
    auto *box = new ::QMessageBox(::QMessageBox::Warning, message.title, message.text, ::QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::_show_engine_message(int icon, const engines::PlanMessage &message) {
    if (_engine_message_box) {
        _engine_message_box(icon, message);
        return;
    }
    // The texts are translated already: Qt's own box shows them as they are.
    ::QMessageBox box(::QMessageBox::Icon(icon), message.title, message.text, ::QMessageBox::Ok, this);
    if (!message.informative.isEmpty()) box.setInformativeText(message.informative);
    if (!message.detailed.isEmpty()) box.setDetailedText(message.detailed);
    box.exec();
}

// ---------------------------------------------------------------------------
// Export profiles and encoder choices.

engines::EncoderAvailability MainWindow::_encoder_availability() const {
    engines::EncoderAvailability availability;
    availability.available_encoders = QStringList(available_encoders.begin(), available_encoders.end());
    availability.shared_system_build = _ffmpeg_engine_audit && engines::shares_one_system_build(*_ffmpeg_engine_audit);
    return availability;
}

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
                                                  _loaded_project_requested_profile_key, _encoder_availability(),
                                                  _ffmpeg_engine_audit_pending));
}

void MainWindow::_refresh_encoder_choice_state() {
    auto *combo = named<QComboBox>(this, "encoder_combo");
    if (!combo) return;
    apply_rows(combo, engines::encoder_rows_state(_current_export_profile(), combo_keys(combo), combo_current_key(combo),
                                                  _loaded_project_requested_encoder_key, _encoder_availability()));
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
    const std::vector<engines::TimeRange> ranges = export_items ? item_ranges(*export_items) : std::vector<engines::TimeRange>();
    return engines::export_required_filters(_gated_clips(), ranges);
}

QString MainWindow::_requested_export_encoder_key() const {
    return engines::requested_export_encoder_key(_current_export_profile(), _current_export_encoder_choice(),
                                                 _encoder_availability(), translator());
}

engines::EngineChoice MainWindow::_select_export_engine_for_items(const QList<ExportQueueItem> &items,
                                                                  const QString &requested_encoder) const {
    engines::PlanContext context{_ffmpeg_engine_audit.get(), _ffmpeg_engine_audit_pending, _ffmpeg_engine_audit_error,
                                 translator(), {}};
    return engines::select_export_engine_for_items(context, _gated_clips(), item_ranges(items), requested_encoder);
}

}  // namespace velmora
