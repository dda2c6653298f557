#pragma once
// Checks of an inspector edit in the real window: the whole project as an
// editable snapshot, the editing core's invariants, and undo and redo
// giving back the project before and after the edit.

#include "inspector_fixture.h"
#include "timeline/track_editing.h"

namespace velmora::testing {

inline Json inspector_window_snapshot(InspectorWindow &f) {
    return editable_snapshot(f.w()._project_state()).to_json();
}

inline void verify_inspector_window_sound(InspectorWindow &f) {
    const QStringList broken = test::window_invariants(f.w());
    QVERIFY2(broken.isEmpty(), broken.join("; ").toUtf8().constData());
}

// Undo gives back `before`, redo `after`, the project sound after each.
inline void verify_inspector_round_trip(InspectorWindow &f, const Json &before, const Json &after) {
    QVERIFY(f.run(false));
    QVERIFY2(inspector_window_snapshot(f) == before, "undo did not restore the project");
    verify_inspector_window_sound(f);
    QVERIFY(f.run(true));
    QVERIFY2(inspector_window_snapshot(f) == after, "redo did not bring the edit back");
    verify_inspector_window_sound(f);
}

// Selects one clip; the selection joins the history's base, so that undo
// compares whole projects.
inline void select_for_inspector_edit(InspectorWindow &f, const QString &id) {
    f.w().select_layers({id}, id);
    f.w()._reset_history();
}

}  // namespace velmora::testing
