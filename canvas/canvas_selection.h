#pragma once
// What a press on a canvas layer does to the selection: the selection rules
// of the canvas (Ctrl toggles, Shift adds, a plain press inside a group only
// moves the primary so the group stays for a group drag).  Plain values,
// no window: the main window feeds the current selection and applies the
// answer through its one selection entry point.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::canvas {

struct CanvasSelectionChange {
    QStringList layer_ids;           // the new selection, in order
    std::optional<QString> primary;  // the new primary, none when empty
};

// `current` is the selection in its order, `current_primary` its primary;
// `is_locked` tells locked clips, which never join the base set.
// `modifiers` holds Qt keyboard modifier bits (Shift and Control are read).
// The pressed clip itself must be selectable; the caller refuses locked or
// unknown clips before asking.
CanvasSelectionChange canvas_selection_after_press(const QStringList &current,
                                                   const std::optional<QString> &current_primary,
                                                   const QString &pressed, int modifiers,
                                                   const std::function<bool(const QString &)> &is_locked);

}  // namespace velmora::canvas
