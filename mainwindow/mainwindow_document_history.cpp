// What the document code needs of the edit history: the stacks and the
// committed snapshot a load checkpoint keeps and a rollback puts back, the
// committed snapshot an autosave may reuse, and whether the history is busy.
// Kept apart so that the history's own storage can change in one place.

#include "mainwindow/app.h"

#include "history/history_diff.h"
#include "history/history_controller.h"

namespace velmora {

struct HistoryCheckpoint {
    // Commands and snapshots are never changed once made, so sharing them
    // is a copy.
    QList<HistoryCommandPtr> undo;
    QList<HistoryCommandPtr> redo;
    SnapshotPtr committed;
};

std::shared_ptr<HistoryCheckpoint> MainWindow::_capture_history_checkpoint() const {
    if (!_history) return std::make_shared<HistoryCheckpoint>();
    return std::make_shared<HistoryCheckpoint>(
        HistoryCheckpoint{_history->undo_stack(), _history->redo_stack(), _history->last_committed_snapshot()});
}

void MainWindow::_restore_history_checkpoint(const std::shared_ptr<HistoryCheckpoint> &checkpoint) {
    if (!checkpoint || !_history) return;
    _history->restore_history_state(checkpoint->undo, checkpoint->redo, checkpoint->committed);
    _update_history_actions();
}

SnapshotPtr MainWindow::_committed_history_snapshot() const {
    return _history ? _history->last_committed_snapshot() : nullptr;
}

bool MainWindow::_document_history_busy() const { return _history && _history->history_busy(); }

}  // namespace velmora
