/*
 * Runs the two restore roads on a plain state, raising the restoring flag while the state is
 * replaced and keeping each outcome for the caller to inspect.
 */
#include "history/state_history_host.h"

#include "history/scoped_flag.h"

namespace velmora {

bool StateHistoryHost::restore_history_patch(const HistoryPatch &patch) {
    if (before_restore) before_restore(QStringLiteral("patch"));
    // The plan is made before the flag is raised and anything is applied, so a patch that
    // validation rejects by throwing never reaches the apply step.
    const PatchRestorePlan plan = validate_history_patch(state, patch, *services);
    ScopedFlag scope(restoring);
    last_patch_effects = apply_history_patch_plan(state, plan, lazy_canvas_items, *services);
    return last_patch_effects.result();
}

bool StateHistoryHost::restore_snapshot(const EditableSnapshot &snapshot, bool allow_full_source_duration_migration) {
    ScopedFlag scope(restoring);
    if (before_restore) before_restore(QStringLiteral("snapshot"));
    SnapshotRestoreOptions options;
    options.allow_full_source_duration_migration = allow_full_source_duration_migration;
    options.lazy_canvas_items = lazy_canvas_items;
    options.autosave_loading_project = loading_project;
    options.stage = stage;
    SnapshotRestoreResult result = restore_project_from_snapshot(state, snapshot, options, *services);
    // The state is replaced only after the rebuild has returned. It is copied because the stored
    // result keeps its own state too.
    state = result.state;
    last_snapshot_result = std::move(result);
    return last_snapshot_result.metadata_updated();
}

}  // namespace velmora
