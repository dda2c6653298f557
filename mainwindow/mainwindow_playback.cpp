// Preview playback on the main window.  The controller
// (playback/preview_controller.h) owns the transport, seeks, the activity
// index and the players; this file gives it a host over the live window,
// wires its timers, keeps the forwarders that menus, shortcuts and other
// window code call, and carries the transport widgets: the rate label, the
// play button, the slider and the time field.
#include "mainwindow/app.h"

#include "core/errors.h"
#include "i18n/localization.h"
#include "playback/preview_controller.h"
#include "playback/transport.h"
#include "runtime/perceived_metrics.h"
#include "shell/widget_kit.h"
#include "timeline/timeline_widget.h"

#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

namespace velmora {

namespace {

constexpr double TRANSPORT_RATE_EPSILON = 0.001;

// The preview's view of the live window.
class MainWindowPreviewHost : public PreviewHost {
public:
    explicit MainWindowPreviewHost(MainWindow &window) : w(window) {}

    LayerRuntimeMap &layers() override { return w.layers; }
    const TrackState *track(const QString &track_id) const override {
        const auto *found = w.tracks.find(track_id);
        return found ? found->get() : nullptr;
    }
    bool has_sequence() const override { return w.video_info.has_value(); }
    qint64 duration_ms() const override { return w.project_duration_ms; }
    qint64 position_ms() const override { return w.project_position_ms; }
    void set_position_ms(qint64 position_ms) override { w.project_position_ms = position_ms; }
    qint64 fps_numerator() const override { return w.sequence_fps_num; }
    qint64 fps_denominator() const override { return w.sequence_fps_den; }
    QList<std::pair<qint64, qint64>> keep_ranges() const override { return w.keep_ranges; }
    double now() const override { return w._now(); }

    bool shutdown_in_progress() const override { return w._shutting_down(); }
    bool project_restore_busy() const override {
        return w._document_history_busy() || w._document->restoring_snapshot() || w._bulk_restore_in_progress;
    }
    bool source_refresh_pending(const LayerRuntime &runtime) override {
        return w._runtime_source_refresh_pending(runtime);
    }
    bool source_path_is_file(const QString &path) const override { return w._source_path_is_file(path); }
    bool playback_blocked_by_changed_sources() override { return w._playback_blocked_by_changed_sources(); }

    void update_position_ui(bool preserve_timeline_view) override {
        w._update_project_position_ui(preserve_timeline_view);
    }
    void update_transport_ui() override { w._update_transport_rate_ui(); }
    void show_playing_state(bool playing) override {
        if (!w.play_button) return;
        w.play_button->setText(QString());
        w.play_button->setIcon(playing ? w._pause_icon : w._play_icon);
    }
    void show_status(const QString &text, int timeout_ms) override { w.statusBar()->showMessage(text, timeout_ms); }
    // The perceived metrics (and, once it exists, the canvas) learn whether
    // playback runs.
    void playback_active_changed(bool active) override {
        if (w._diagnostics) w._diagnostics->metrics().set_playback_active(active);
    }
    void refresh_canvas_materialization(const QSet<QString> &active_ids) override {
        w._refresh_canvas_materialization(active_ids);
    }
    QObject *player_parent() override { return &w; }

    bool performance_monitor_enabled() const override { return w._diagnostics && w._diagnostics->enabled(); }
    void append_performance_log(const QString &line) override { w._append_performance_log(line); }
    void record_operation_metric(const QString &category, double started_at, const QString &detail,
                                 double threshold_ms) override {
        w._record_operation_metric(category, started_at, detail, threshold_ms);
    }
    void record_playback_tick(double elapsed_ms) override { w._diagnostics->record_playback_tick(elapsed_ms); }
    void record_preview_seek(double elapsed_ms) override { w._diagnostics->record_preview_seek(elapsed_ms); }

private:
    MainWindow &w;
};

}  // namespace

// ---------------------------------------------------------------------------
// Wiring

void MainWindow::_create_preview() {
    _playback_host = std::make_shared<MainWindowPreviewHost>(*this);
    _preview = new PreviewController(*_playback_host, this);
}

void MainWindow::_connect_playback_signals() {
    // Reads the active window switch, now.
    _preview->connect_timers();
    // The transport buttons, the time field, the slider, the player's errors
    // and the timeline's seek requests are wired with every other control in
    // _connect_signals, once.
}

void MainWindow::_pause_playback_for_document() { _pause_project_playback(); }

// ---------------------------------------------------------------------------
// Forwarders called by menus, shortcuts and other window code

void MainWindow::toggle_playback() { _preview->toggle_playback(); }
void MainWindow::_increase_transport_playback_rate() { _preview->_increase_transport_playback_rate(); }
void MainWindow::_decrease_transport_playback_rate() { _preview->_decrease_transport_playback_rate(); }
void MainWindow::_pause_project_playback() { _preview->_pause_project_playback(); }
void MainWindow::_set_project_position(qint64 position_ms, bool force_players, bool preserve_timeline_view) {
    _preview->_set_project_position(position_ms, force_players, preserve_timeline_view);
}
void MainWindow::seek_to_position(qint64 position_ms) { _preview->seek_to_position(position_ms); }
void MainWindow::seek_to_frame_position(qint64 position_ms) { _preview->seek_to_frame_position(position_ms); }
void MainWindow::_seek_to_frame_position_from_mouse(qint64 position_ms) {
    _preview->_seek_to_frame_position_from_mouse(position_ms);
}
void MainWindow::seek_relative(qint64 offset_ms) { _preview->seek_relative(offset_ms); }
void MainWindow::seek_frames(int frame_count) { _preview->seek_frames(frame_count); }
void MainWindow::seek_edit_point(int direction) { _preview->seek_edit_point(direction); }
void MainWindow::_sync_overlay_players(qint64 position_ms, bool force_state,
                                       const std::optional<QString> &preferred_pending_id) {
    _preview->_sync_overlay_players(position_ms, force_state, preferred_pending_id);
}
void MainWindow::_mark_timeline_activity_index_dirty() { _preview->_mark_timeline_activity_index_dirty(); }

// ---------------------------------------------------------------------------
// Transport widgets

void MainWindow::_update_transport_rate_ui() {
    const double rate = std::clamp(_preview->_transport_playback_rate, 1.0, 4.0);
    if (transport_rate_label) {
        transport_rate_label->setText(transport_rate_text(rate));
        transport_rate_label->setProperty("accelerated", rate > 1.0 + TRANSPORT_RATE_EPSILON);
        transport_rate_label->style()->unpolish(transport_rate_label);
        transport_rate_label->style()->polish(transport_rate_label);
        transport_rate_label->update();
    }
    if (play_button) {
        play_button->setToolTip(_preview->project_playing
                                    ? velmora::tr_format_values(QStringLiteral("一時停止（Space） / プレビュー {0}×（J／L）"),
                                                {shortest_number_text(rate)})
                                      : velmora::tr(QStringLiteral("再生／一時停止（Space） / 倍速：J／L")));
    }
}

// ---------------------------------------------------------------------------
// Playhead widgets and the time field

void MainWindow::_update_project_position_ui(bool preserve_timeline_view) {
    if (position_slider) {
        const QSignalBlocker block(position_slider);
        position_slider->setValue(int(std::clamp<qint64>(project_position_ms, 0, INT32_MAX)));
    }
    const QString position_text = _format_project_time(project_position_ms);
    const QString duration_text = _format_project_time(project_duration_ms);
    if (current_time_edit && !(current_time_edit->hasFocus() && current_time_edit->isModified())) {
        const QSignalBlocker block(current_time_edit);
        current_time_edit->setText(position_text);
        current_time_edit->setModified(false);
    }
    if (playback_duration_label) playback_duration_label->setText(duration_text);
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data()))
        widget->set_position(project_position_ms, !preserve_timeline_view);
    _refresh_layer_add_context();
}

void MainWindow::_on_current_time_text_edited(const QString &) {
    if (_preview->project_playing) _pause_project_playback();
}

void MainWindow::_restore_uncommitted_current_time() {
    if (!current_time_edit || !current_time_edit->isModified()) return;
    const QSignalBlocker block(current_time_edit);
    current_time_edit->setText(_format_project_time(project_position_ms));
    current_time_edit->setModified(false);
}

void MainWindow::jump_to_time() {
    if (!current_time_edit) return;
    if (!video_info) {
        _restore_uncommitted_current_time();
        return;
    }
    const auto refuse = [&](const QString &message) {
        ui::QMessageBox::warning(this, QStringLiteral("時刻入力エラー"), message);
        const QSignalBlocker block(current_time_edit);
        current_time_edit->setText(_format_project_time(project_position_ms));
        current_time_edit->setModified(false);
        current_time_edit->selectAll();
    };
    qint64 time = 0;
    try {
        time = _parse_project_time(current_time_edit->text());
    } catch (const Error &error) {
        refuse(QString::fromUtf8(error.what()));
        return;
    }
    if (time > project_duration_ms) {
        refuse(velmora::tr_format_values(QStringLiteral("タイムラインの長さを超えています。\n{0}"),
                         {_format_project_time(project_duration_ms)}));
        return;
    }
    seek_to_position(time);
    const QSignalBlocker block(current_time_edit);
    current_time_edit->setText(_format_project_time(project_position_ms));
    current_time_edit->setModified(false);
    current_time_edit->selectAll();
}

void MainWindow::_on_player_error(const QString &error_text) {
    if (!error_text.isEmpty()) statusBar()->showMessage(velmora::tr_format_values(QStringLiteral("プレビュー再生エラー: {0}"), {error_text}));
}

}  // namespace velmora
