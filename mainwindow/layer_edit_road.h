#pragma once
// The one road a clip edit of the canvas or the inspector takes in the
// window: a plain edit function runs over the project model's clip records
// inside `ProjectModel::apply`, so the model takes the changed clips all or
// nothing and announces them; the runtimes, canvas items, timeline rows and
// layer table follow that announcement.  No copy of the project is built
// from the runtimes.  The caller records the undo step itself, with the
// label the edit returned and the kind of step it always took (or none: a
// drag preview, a write the user did not make), either after the edit or,
// named as a canvas::LayerEditStep, as the model takes it; a refused or empty edit
// leaves the model and every runtime untouched and records nothing.
//
// Used by the canvas edit glue of mainwindow/ and by the inspector host
// adapter (the inspector controller's edit road); the edits themselves live
// in canvas/canvas_edits.h, inspector/inspector_apply.h and
// inspector/transform_keyframes.h.

#include "canvas/canvas_edits.h"
#include "project/project_model.h"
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

// The step recorder of an edit whose caller records its own undo step (or
// none): the model's default step is not taken.
inline void caller_records_step(const QString &, const ChangeSet &) {}

// Runs edit(records) over the model's clip records, naming the clips the edit
// changed as the model's hint, and records `step`.  Returns the edit's
// result; an exception the edit throws leaves the model as it was and
// reaches the caller.
template <class Edit>
auto run_layer_edit(MainWindow &window, Edit &&edit,
                    canvas::LayerEditStep step = canvas::LayerEditStep::CallerRecords) {
    using Result = std::decay_t<std::invoke_result_t<Edit &, canvas::LayerRecords &>>;
    std::optional<Result> result;
    std::exception_ptr failure;
    QStringList changed;
    bool recorded = false;
    const auto record_step = [&] {
        recorded = true;
        const canvas::LayerEditResult &outcome = layer_edit_of(*result);
        if (step == canvas::LayerEditStep::WholeProject) window._commit_history(outcome.label);
        else window._commit_history_for_layer_ids(outcome.label, outcome.changed_ids);
    };
    EditRecorder record = caller_records_step;
    if (step != canvas::LayerEditStep::CallerRecords)
        record = [&](const QString &, const ChangeSet &) { record_step(); };
    window._apply_project_edit(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            try {
                result.emplace(edit(state.layers));
            } catch (...) {
                failure = std::current_exception();
                return QString();
            }
            const canvas::LayerEditResult &outcome = layer_edit_of(*result);
            // Refused or empty: the model drops its copy, whatever the edit
            // wrote into it.
            if (!outcome.changed()) return outcome.message;
            changed = outcome.changed_ids;
            return std::nullopt;
        },
        &changed, record);
    if (failure) std::rethrow_exception(failure);
    // An edit that wrote what a drag's preview had already put into the
    // model changes nothing the model announces, yet the step is due: it
    // holds the previewed values.
    if (step != canvas::LayerEditStep::CallerRecords && !recorded && result && layer_edit_of(*result).changed())
        record_step();
    return std::move(*result);
}

// An edit of one clip's record alone (a drag's preview), through
// ProjectModel::apply_to_clip: no copy of the rest of the project is made,
// and no step is recorded.
EditResult preview_clip_edit(MainWindow &window, const QString &clip_id, const ClipEdit &edit);

// The same road for an edit made in the inspector (or a write the user did
// not make): the inspector's controls are not reloaded from the model while
// its announcement is followed.
template <class Edit>
auto run_inspector_edit(MainWindow &window, Edit &&edit,
                        canvas::LayerEditStep step = canvas::LayerEditStep::CallerRecords) {
    ScopedFlag guard(window._inspector->keeping_controls());
    return run_layer_edit(window, std::forward<Edit>(edit), step);
}

}  // namespace velmora
