// What the document code needs of the edit history: the stacks and the
// committed snapshot a load checkpoint keeps and a rollback puts back, the
// committed snapshot an autosave may reuse, and whether the history is busy.
// Kept apart so that the history's own storage can change in one place.

#include "mainwindow/app.h"

#include "core/history_diff.h"

namespace velmora {

struct HistoryCheckpoint {
    // Commands are never changed once pushed, so sharing them is a copy.
    QList<std::shared_ptr<HistoryCommand>> undo;
    QList<std::shared_ptr<HistoryCommand>> redo;
    std::optional<Json> committed;
};

std::shared_ptr<HistoryCheckpoint> MainWindow::_capture_history_checkpoint() const {
    return std::make_shared<HistoryCheckpoint>(HistoryCheckpoint{_history_undo, _history_redo, _last_committed_snapshot});
}

void MainWindow::_restore_history_checkpoint(const std::shared_ptr<HistoryCheckpoint> &checkpoint) {
    if (!checkpoint) return;
    _history_undo = checkpoint->undo;
    _history_redo = checkpoint->redo;
    _last_committed_snapshot = checkpoint->committed;
    _update_history_actions();
}

std::optional<Json> MainWindow::_committed_history_snapshot() const { return _last_committed_snapshot; }

bool MainWindow::_document_history_busy() const { return _history_busy; }

}  // namespace velmora
