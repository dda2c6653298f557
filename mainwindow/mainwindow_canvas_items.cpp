// The canvas's selection slots: a press on a canvas layer (with Ctrl and
// Shift) and a press on the empty canvas, both handed to select_layers.

#include "mainwindow/app.h"

#include "canvas/canvas_selection.h"

namespace velmora {

void MainWindow::select_layer(const std::optional<QString> &layer_id, bool from_table) {
    select_layers(layer_id ? QStringList{*layer_id} : QStringList(), layer_id, from_table);
}

void MainWindow::_on_canvas_selection_requested(const QString &layer_id, int modifiers) {
    if (!layers.contains(layer_id) || _layer_is_locked(layer_id)) return;
    const canvas::CanvasSelectionChange change = canvas::canvas_selection_after_press(
        _project_model->selected_layer_ids(), _project_model->selected_layer_id(), layer_id, modifiers,
        [this](const QString &id) { return _layer_is_locked(id); });
    select_layers(change.layer_ids, change.primary);
}

}  // namespace velmora
