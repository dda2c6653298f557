// Recorded stand-ins for the window's handlers whose owners are being built
// in parallel (timeline editing, preview canvas, playback transport, layer
// inspector, export) or later (runtime services).
//
// Each stand-in only appends its name, with its arguments, to `_seam_calls`
// and shows nothing, so the menus, shortcuts and wiring can be exercised
// end to end before the real handlers exist.  Delete a stand-in when its
// owner's method arrives; nothing else refers to this file.
#include "mainwindow/app.h"

namespace velmora {

namespace {
QString seam_text(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString seam_text(const QString &value) { return value; }
template <class T>
    requires std::is_arithmetic_v<T>
QString seam_text(T value) { return QString::number(value); }
}  // namespace

void MainWindow::_record_seam_call(const QString &name, const QStringList &arguments) {
    _seam_calls << (arguments.isEmpty() ? name : name + u'(' + arguments.join(QStringLiteral(", ")) + u')');
}

// ---- Media sources and playback
void MainWindow::_queue_preview_proxy(const std::shared_ptr<LayerRuntime> &runtime) {
    _record_seam_call(QStringLiteral("_queue_preview_proxy"), {runtime ? runtime->state.layer_id : QStringLiteral("none")});
}
void MainWindow::_schedule_paused_high_res_stills(std::optional<int> delay_ms) {
    _record_seam_call(QStringLiteral("_schedule_paused_high_res_stills"),
                      {delay_ms ? QString::number(*delay_ms) : QStringLiteral("none")});
}
void MainWindow::_cancel_paused_still_requests(bool hide_current) {
    _record_seam_call(QStringLiteral("_cancel_paused_still_requests"), {seam_text(hide_current)});
}

// ---- Playback transport
void MainWindow::_on_preview_quality_changed() {
    _record_seam_call(QStringLiteral("_on_preview_quality_changed"));
}
void MainWindow::_on_paused_still_toggled(bool checked) {
    _record_seam_call(QStringLiteral("_on_paused_still_toggled"), {seam_text(checked)});
}

// ---- Layer inspector
void MainWindow::copy_selected_effects(const QString &category) {
    _record_seam_call(QStringLiteral("copy_selected_effects"), {seam_text(category)});
}
void MainWindow::paste_effects_to_selected(const QString &category) {
    _record_seam_call(QStringLiteral("paste_effects_to_selected"), {seam_text(category)});
}

// ---- Runtime services
void MainWindow::_open_storage_maintenance() {
    _record_seam_call(QStringLiteral("_open_storage_maintenance"));
}
void MainWindow::_check_for_updates_manually() {
    _record_seam_call(QStringLiteral("_check_for_updates_manually"));
}
void MainWindow::_configure_update_source() {
    _record_seam_call(QStringLiteral("_configure_update_source"));
}
void MainWindow::_set_auto_update_check_enabled(bool enabled) {
    _record_seam_call(QStringLiteral("_set_auto_update_check_enabled"), {seam_text(enabled)});
}
Json MainWindow::_effective_update_config() {
    // A query, not an action: no update source is configured.
    return Json{{"manifest_url", ""}, {"auto_check", false}};
}
void MainWindow::_register_project_file_association() {
    _record_seam_call(QStringLiteral("_register_project_file_association"));
}
void MainWindow::_unregister_project_file_association() {
    _record_seam_call(QStringLiteral("_unregister_project_file_association"));
}

// Runtime services: the file association exists only on Windows outside
// private builds; until the services arrive no system offers it.
bool MainWindow::association_supported() { return false; }

}  // namespace velmora
