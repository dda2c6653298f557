/*
 * Works out the selection and primary that follow a press on a layer, from the current ones and
 * the modifier keys, and returns them without changing its inputs. Control is tested before Shift,
 * so holding both toggles.
 */
#include "canvas/canvas_selection.h"

#include <Qt>

namespace velmora::canvas {

CanvasSelectionChange canvas_selection_after_press(const QStringList &current,
                                                   const std::optional<QString> &current_primary,
                                                   const QString &pressed, int modifiers,
                                                   const std::function<bool(const QString &)> &is_locked) {
    // Repeats and locked layers drop out first: a, a, b with b locked becomes just a. Without an
    // is_locked function no layer counts as locked.
    QStringList base;
    for (const QString &id : current) {
        if (!base.contains(id) && !(is_locked && is_locked(id))) base << id;
    }
    CanvasSelectionChange out;
    if (modifiers & Qt::ControlModifier) {
        // Control removes a layer only while another remains, so pressing the sole selected one
        // keeps it and base.first() always exists.
        if (base.size() > 1 && base.contains(pressed)) {
            base.removeAll(pressed);
            out.layer_ids = base;
            // The primary stays while it is still selected.
            out.primary = current_primary && base.contains(*current_primary) ? current_primary
                                                                              : std::optional<QString>(base.first());
            return out;
        }
        if (!base.contains(pressed)) base << pressed;
        out.layer_ids = base;
        out.primary = pressed;
        return out;
    }
    if (modifiers & Qt::ShiftModifier) {
        if (!base.contains(pressed)) base << pressed;
        out.layer_ids = base;
        out.primary = pressed;
        return out;
    }
    if (base.size() > 1 && base.contains(pressed)) {
        // A press inside a group keeps the group, so it can be dragged as one.
        out.layer_ids = base;
        out.primary = pressed;
        return out;
    }
    out.layer_ids = {pressed};
    out.primary = pressed;
    return out;
}

}  // namespace velmora::canvas
