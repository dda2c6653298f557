#pragma once
// The one road a clip edit of the canvas or the inspector takes in the
// window: a plain edit function over the clip records, run through the
// project model, whose announcement carries the changed records to the
// runtimes and views.  The caller records the undo step with the label the
// edit returned; a refused or empty edit leaves every runtime untouched.
//
// Used by the canvas edit glue of mainwindow/ and by the inspector host
// adapter (the inspector controller's edit road); the edits themselves live in canvas/canvas_edits.h, inspector/inspector_apply.h
// and inspector/transform_keyframes.h.

#include "canvas/canvas_edits.h"
#include "project/project_state.h"
#include "history/scoped_flag.h"
#include "mainwindow/app.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace velmora {

inline const canvas::LayerEditResult &layer_edit_of(const canvas::LayerEditResult &result) { return result; }
template <class Result>
const canvas::LayerEditResult &layer_edit_of(const Result &result) {
    return result.edit;
}

// Runs edit(records) over the project's clip records through the project
// model, naming only the changed clips; a refused or empty edit changes
// nothing.  The caller records the step with the label the edit returned,
// so the model records none.  Returns the edit's result; an exception of
// the edit reaches the caller with the project untouched.
template <class Edit>
auto run_layer_edit(MainWindow &window, Edit &&edit) {
    using Result = std::decay_t<decltype(edit(std::declval<ProjectState &>().layers))>;
    std::optional<Result> result;
    std::exception_ptr error;
    QStringList changed;
    window._apply_project_edit(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            try {
                result.emplace(edit(state.layers));
            } catch (...) {
                error = std::current_exception();
                return QStringLiteral("error");
            }
            changed = layer_edit_of(*result).changed_ids;
            return std::nullopt;
        },
        &changed, [](const QString &, const ChangeSet &) {});
    if (error) std::rethrow_exception(error);
    return std::move(*result);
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
