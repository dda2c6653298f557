// Edit history on the main window.  The controller and both restore roads
// are wired here; until then each method does nothing visible.
#include "mainwindow/app.h"

namespace velmora {

Json MainWindow::_editable_snapshot() const { return Json::object(); }
bool MainWindow::_edit_operation_blocked(bool show_status) {
    (void)show_status;
    return false;
}
void MainWindow::_reset_history() {}
void MainWindow::_commit_history(const QString &label) { (void)label; }
void MainWindow::_commit_history_for_layer_ids(const QString &label, const QStringList &layer_ids) {
    (void)label;
    (void)layer_ids;
}
void MainWindow::_update_history_actions() {}
void MainWindow::undo() {}
void MainWindow::redo() {}
bool MainWindow::_restore_history_patch(const Json &patch) {
    (void)patch;
    return false;
}
bool MainWindow::_restore_snapshot(const Json &snapshot, const QSet<QString> &forced_offline_paths,
                                   bool allow_full_source_duration_migration) {
    (void)snapshot;
    (void)forced_offline_paths;
    (void)allow_full_source_duration_migration;
    return false;
}
void MainWindow::_set_history_restore_stage(const QString &text) { (void)text; }

}  // namespace velmora
