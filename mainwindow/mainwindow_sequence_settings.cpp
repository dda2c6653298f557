// The sequence settings page on the main window: the host adapter of the
// page's controller, applying the staged page as one undo step, the
// independent still sequence and the preview audio sync setting.  The page
// and its rules live in timeline/sequence_settings_page.h and
// timeline/sequence_settings_controller.h.

#include "mainwindow/app.h"

#include "canvas/canvas_view.h"
#include "core/numeric.h"

#include "core/errors.h"
#include "core/sequence_timecode.h"
#include "project/sequence_timing.h"
#include "shell/sequence_settings.h"
#include "shell/workspace_layout.h"
#include "timeline/sequence_settings_controller.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/timeline_widget.h"
#include "export/export_profiles.h"
#include "export/export_road_controller.h"

#include <QFileInfo>

#include <QSettings>
#include <QTimer>

#include <cmath>

namespace velmora {

namespace {

// The window as the host of the sequence settings controller.
class WindowSequenceSettingsHost final : public timeline::SequenceSettingsHost {
public:
    explicit WindowSequenceSettingsHost(MainWindow &window) : w_(window) {}
    SequenceSettingsValues applied_settings() const override {
        const ProjectState &state = w_.project_model()->state();
        return {int(state.canvas_width),  int(state.canvas_height),  state.canvas_color,
                state.sequence_fps_num,   state.sequence_fps_den,    state.sequence_timecode_mode,
                state.preview_audio_sync_accuracy};
    }
    bool restoring_snapshot() const override { return w_._document->restoring_snapshot(); }
    int remembered_still_duration_ms() const override { return w_.default_still_duration_ms; }
    void remember_still_duration_ms(int ms, bool persist) override {
        w_.default_still_duration_ms = ms;
        if (!persist) return;
        auto settings = w_._ui_settings();
        settings->setValue(STILL_DURATION_SETTINGS_KEY, ms);
        settings->sync();
    }
    Json load_preset_store() const override {
        return load_user_preset_store(*w_._ui_settings(), UserPresetKind::Sequence);
    }
    void save_preset_store(const Json &store) override {
        save_user_preset_store(*w_._ui_settings(), UserPresetKind::Sequence, store);
    }
    std::optional<QString> prompt_preset_name(const QString &title, const QString &proposed) override {
        if (w_._preset_name_prompt) return w_._preset_name_prompt(title, proposed);
        bool ok = false;
        const QString text = ui::QInputDialog::getText(&w_, title, QStringLiteral("プリセット名："), ::QLineEdit::Normal,
                                                       normalized_user_preset_name(proposed), &ok);
        if (!ok) return std::nullopt;
        return text;
    }
    bool ask_question(const QString &title, const QString &text) override { return w_._ask_question(title, text); }
    void show_warning(const QString &title, const QString &text) override { w_._show_warning(title, text); }
    std::optional<QColor> pick_canvas_colour(const QColor &initial) override {
        if (w_._canvas_color_dialog) return w_._canvas_color_dialog(initial);
        return ui::QColorDialog::getColor(initial, &w_, QStringLiteral("キャンバス背景色"));
    }
    void show_applied_settings() override { w_._apply_sequence_settings_to_widgets(); }
    void note_settings_touched_without_sequence() override { w_._empty_sequence_settings_touched = true; }
    void apply_sequence(const timeline::SequenceApplyRequest &request) override {
        w_._carry_out_sequence_settings(request);
    }

private:
    MainWindow &w_;
};

}  // namespace

void MainWindow::_build_sequence_tab() {
    if (const auto forced = forced_audio_sync_mode(qEnvironmentVariable("VELMORA_AUDIO_SYNC_MODE")))
        _preview->set_audio_sync_forced_mode(*forced);
    sequence_page = new timeline::SequenceSettingsPage(default_still_duration_ms);
    sequence_page->pending_canvas_color = QColor(_project_model->state().canvas_color);
    _sequence_settings_host = std::make_unique<WindowSequenceSettingsHost>(*this);
    _sequence_settings =
        new timeline::SequenceSettingsController(*_sequence_settings_host, *_host_services, sequence_page, this);
    _sequence_settings->connect_page();
    _sequence_settings->refresh_preset_combo();
    _apply_sequence_settings_to_widgets();
    layout_view->right_tabs->addTab(sequence_page, QStringLiteral("シーケンス"));
}

int MainWindow::_current_default_still_duration_ms() const {
    return _sequence_settings ? _sequence_settings->current_still_duration_ms()
                              : normalized_still_duration_ms(Json(default_still_duration_ms));
}

void MainWindow::_apply_sequence_settings_to_widgets() {
    const ProjectState &project = _project_model->state();
    if (!sequence_page) return;
    sequence_page->show_settings(_sequence_settings_host->applied_settings());
    // The ruler's timecode and the frame grid of snapping and frame steps.
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data()))
        widget->set_sequence_timecode(project.sequence_fps_num, project.sequence_fps_den,
                                      project.sequence_timecode_mode);
    _preview->update_metrics_frame_budget();
    // The page's settings may lead the model until their step is committed:
    // the total is written in the rate and mode just applied.
    if (transport_bar)
        transport_bar->show_length(project.project_duration_ms, project.sequence_fps_num, project.sequence_fps_den,
                                   project.sequence_timecode_mode);
    _update_project_position_ui(true);
    sequence_page->set_pending(false);
}

void MainWindow::_apply_sequence_settings() { _sequence_settings->apply(); }

void MainWindow::_follow_sequence_settings() {
    const ProjectState &project = _project_model->state();
    // Cheap when nothing differs: every announcement of the model passes here.
    if (canvas::CanvasInterface *quick = _canvas()) {
        const QColor colour(project.canvas_color);
        const QSize shown = quick->canvas_size();
        if (shown.width() != std::max<qint64>(16, project.canvas_width) ||
            shown.height() != std::max<qint64>(16, project.canvas_height) ||
            quick->canvas_color() != colour)
            quick->set_canvas(double(project.canvas_width), double(project.canvas_height), colour);
    }
    // The page is shown anew only when the applied settings moved (a load,
    // an undo): an edit that changes only the duration keeps what the user
    // has staged on it.
    if (sequence_page && sequence_page->shown_settings != _sequence_settings_host->applied_settings())
        _apply_sequence_settings_to_widgets();
    else if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data()))
        widget->set_sequence_timecode(project.sequence_fps_num, project.sequence_fps_den,
                                      project.sequence_timecode_mode);
}

void MainWindow::_carry_out_sequence_settings(const timeline::SequenceApplyRequest &request) {
    const SequenceSettingsValues &values = request.values;
    const bool has_sequence = video_info.has_value();
    const double started_at = _now();

    // One edit of the model: the rate, mode and sync accuracy, and the
    // canvas.  An active crop is finished first; the clips follow a new size
    // when scaling is on, scaled once by the canvas road.  The model's
    // followers bring the canvas, its items, the timeline and the transport
    // up to the new settings.
    _finish_canvas_crop_mode();
    _resize_canvas(values.width, values.height, values.color, request.scale_clips, [&values](ProjectState &state) {
        state.sequence_fps_num = values.fps_num;
        state.sequence_fps_den = values.fps_den;
        state.sequence_timecode_mode = sequence_timecode::supports_drop_frame(values.fps_num, values.fps_den)
                                           ? values.timecode_mode
                                           : QStringLiteral("NDF");
        state.preview_audio_sync_accuracy = values.audio_sync;
    });
    _refresh_layer_table();
    _load_selected_layer_into_controls();

    _apply_sequence_settings_to_widgets();
    _sync_independent_sequence_info();
    if (!has_sequence) _empty_sequence_settings_touched = true;
    if (request.sync_changed) _preview->reset_audio_sync(true);
    if (has_sequence && !_document->restoring_snapshot()) {
        _commit_history(sequence_settings_history_label(values.width, values.height,
                                                        sequence_page->sequence_fps_combo->currentText(),
                                                        values.timecode_mode, audio_sync_accuracy_label(values.audio_sync)));
        _record_operation_metric(QStringLiteral("sequence-settings"), started_at,
                                 QStringLiteral("canvas=%1x%2 fps=%3/%4 mode=%5 audio_sync=%6")
                                     .arg(values.width)
                                     .arg(values.height)
                                     .arg(values.fps_num)
                                     .arg(values.fps_den)
                                     .arg(values.timecode_mode, values.audio_sync),
                                 8.0);
        _document->mark_project_dirty();
    }
    statusBar()->showMessage(QStringLiteral("シーケンス設定を適用しました。"), 4000);
}

bool MainWindow::_initialize_independent_still_sequence(const QString &first_image_path, qint64 duration_ms) {
    if (video_info) return false;
    if (!layers.isEmpty()) throw Error(QStringLiteral("シーケンス未作成の状態に既存クリップがあります。"));
    _document->advance_generation();
    // The still sequence's rate and canvas, unless the user chose them on
    // the empty sequence's page; the length starts over.  No clip exists
    // yet, so the restore compares only the members.
    const bool defaults = !_empty_sequence_settings_touched;
    _restore_project_members([defaults](ProjectState &state) {
        if (defaults) {
            state.sequence_fps_num = DEFAULT_STILL_SEQUENCE_FPS_NUM;
            state.sequence_fps_den = DEFAULT_STILL_SEQUENCE_FPS_DEN;
            state.sequence_timecode_mode = DEFAULT_STILL_SEQUENCE_TIMECODE_MODE;
            state.canvas_width = DEFAULT_STILL_SEQUENCE_WIDTH;
            state.canvas_height = DEFAULT_STILL_SEQUENCE_HEIGHT;
        }
        state.sequence_duration_floor_ms = 0;
        state.project_duration_ms = 0;
        state.project_position_ms = 0;
    });
    const ProjectState &project = _project_model->state();
    // The canvas shows the sequence's size before the first image is placed
    // on it.
    if (canvas::CanvasInterface *quick = _canvas())
        quick->set_canvas(double(project.canvas_width), double(project.canvas_height), QColor(project.canvas_color));
    input_path.reset();
    VideoInfo placeholder;
    timeline::fit_independent_sequence_info(placeholder, duration_ms, project.canvas_width, project.canvas_height,
                                            project.sequence_fps_num, project.sequence_fps_den);
    video_info = placeholder;
    media_import->references.saved_reference_media = timeline::independent_reference_media(placeholder);
    media_import->references.reference_source_id.clear();
    if (transport_bar->position_slider) transport_bar->position_slider->setRange(0, int(std::min<qint64>(placeholder.duration_ms, INT_MAX)));
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) {
        widget->set_duration(placeholder.duration_ms);
        widget->set_waveform(QImage());
    }
    if (source_name_label) source_name_label->setText(QStringLiteral("画像シーケンス"));
    if (source_info_label)
        source_info_label->setRawText(timeline::independent_sequence_info_text(placeholder, project.sequence_timecode_mode));
    // An empty output name is named after the image, as a reference video
    // names it after itself.
    if (ExportSettingsDialog *dialog = _export_road ? _export_road->settings_dialog() : nullptr;
        dialog && dialog->output_name_edit->text().trimmed().isEmpty())
        dialog->output_name_edit->setText(QFileInfo(first_image_path).completeBaseName() + QStringLiteral("_edited") +
                                          export_profile(_export_road->current_plan_profile().key).extension);
    _apply_sequence_settings_to_widgets();
    _set_export_enabled(false);
    return true;
}

void MainWindow::_sync_independent_sequence_info(bool update_ui) {
    const ProjectState &project = _project_model->state();
    if (!video_info || input_path) return;
    timeline::fit_independent_sequence_info(*video_info, project.project_duration_ms, project.canvas_width,
                                            project.canvas_height, project.sequence_fps_num, project.sequence_fps_den);
    video_info->has_audio = false;
    video_info->audio_streams.clear();
    media_import->references.saved_reference_media = timeline::independent_reference_media(*video_info);
    if (update_ui && source_info_label)
        source_info_label->setRawText(timeline::independent_sequence_info_text(*video_info, project.sequence_timecode_mode));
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

// ---- Preview audio sync ----------------------------------------------------

QString MainWindow::_effective_preview_audio_sync_accuracy() const {
    if (!_preview->audio_sync_forced_mode().isEmpty()) return _preview->audio_sync_forced_mode();
    const QString key = _project_model->state().preview_audio_sync_accuracy.toLower();
    return is_preview_audio_sync_key(key) ? key : QStringLiteral("auto");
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

}  // namespace velmora
