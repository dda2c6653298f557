#pragma once
// The one road a clip edit of the canvas or the inspector takes in the
// window: copy the live project, run a plain edit function over its clip
// records, and carry the records back when the edit changed them.  The
// caller refreshes its views and records the undo step with the label the
// edit returned; a refused or empty edit leaves every runtime untouched.
//
// Used by the canvas edit glue of mainwindow/ and by the inspector host
// adapter (the inspector controller's edit road); the edits themselves live in canvas/canvas_edits.h, inspector/inspector_apply.h
// and inspector/transform_keyframes.h.

#include "canvas/canvas_edits.h"
#include "project/project_state.h"
#include "history/scoped_flag.h"
#include "mainwindow/app.h"

#include <type_traits>
#include <utility>

namespace velmora {

inline const canvas::LayerEditResult &layer_edit_of(const canvas::LayerEditResult &result) { return result; }
template <class Result>
const canvas::LayerEditResult &layer_edit_of(const Result &result) {
    return result.edit;
}

// Runs edit(records) on a copy of the live project's clip records and
// carries the project back, naming only the changed clips, when the edit
// changed anything.  Returns the edit's result.
template <class Edit>
auto run_layer_edit(MainWindow &window, Edit &&edit) {
    ProjectState state = window._live_project_state();
    auto result = std::forward<Edit>(edit)(state.layers);
    const canvas::LayerEditResult &outcome = layer_edit_of(result);
    if (outcome.changed()) window._apply_project_state(state, {}, &outcome.changed_ids);
    return result;
}

// The same road for an edit made in the inspector (or a write the user did
// not make): the inspector's controls are not reloaded from the model while
// it is carried back.
template <class Edit>
auto run_inspector_edit(MainWindow &window, Edit &&edit) {
    ScopedFlag guard(window._keep_inspector_controls);
    return run_layer_edit(window, std::forward<Edit>(edit));
}

}  // namespace velmora
