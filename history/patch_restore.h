#pragma once
// Undo and redo of patch steps on the plain project state.  Validation
// compares every expected value of the patch with the live state and refuses
// the whole restore before anything changes; the apply phase then changes
// only what the patch names and reports what the window must refresh.

#include "core/errors.h"
#include "history/history_diff.h"
#include "history/project_snapshot.h"
#include "history/restore_sources.h"

#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

namespace velmora {

// A patch that does not fit the live project, refused before anything was
// changed.
class HistoryPatchRefused : public RuntimeError {
    using RuntimeError::RuntimeError;
};

struct PatchChangedLayer {
    QString layer_id;
    LayerState target;
    bool deinterlace_changed = false;    // on a "base" or "video" clip
    bool audio_stream_changed = false;
};

// What validation found: the targets of every change and the refreshes the
// apply phase will need.
struct PatchRestorePlan {
    // The patch's sequence_duration_ms, selected_layer_id and
    // selected_layer_ids, where it has them.
    Json patch = Json::object();
    std::vector<std::pair<std::string, Json>> project_fields;  // name → target, in patch order
    std::vector<PatchChangedLayer> changed_layers;
    QStringList removed_layer_ids;
    std::vector<LayerState> added_layers;
    std::vector<TrackState> changed_tracks;
    QStringList removed_track_ids;
    std::vector<TrackState> added_tracks;
    std::set<std::string> target_layer_ids;
    std::set<std::string> target_track_ids;
    std::map<SourceKey, std::int64_t> authoritative_durations;
    bool metadata_updated = false;

    std::set<QString> timeline_tracks;       // tracks whose timeline row is updated
    std::set<QString> layer_table_tracks;    // tracks whose layer table rows are updated
    std::set<QString> member_refresh_tracks; // tracks whose switches changed
    bool full_refresh = false;
    bool structural = false;
    // Clips or tracks come or go, a clip moves to another track, or a track's
    // switches change: which clips play on which track is no longer what it
    // was.
    bool track_members_changed = false;
    // The detail of the validation metric.
    QString validate_detail;
};

// Validates the patch against the live state.  Throws HistoryPatchRefused
// with the user's message; changes nothing.
// The patch is read where it is held: its id lists name every clip, and a
// written copy of them cost an undo in a large project more than the rest.
PatchRestorePlan validate_history_patch(const ProjectState &state, const HistoryPatch &patch,
                                        RestoreSourceServices &services = default_restore_source_services());
// The same over a patch in its written form.
PatchRestorePlan validate_history_patch(const ProjectState &state, const Json &patch,
                                        RestoreSourceServices &services = default_restore_source_services());

struct PatchRestoreEffects {
    QStringList changed_ids;   // changed and added clips
    QStringList added_ids;
    QStringList removed_ids;
    std::set<QString> timeline_tracks;
    std::set<QString> layer_table_tracks;
    std::set<QString> member_refresh_tracks;
    std::set<QString> materialized_ids;  // added clips that get a canvas item at once
    QStringList proxy_refresh_ids;       // video clips to queue for a preview proxy
    QStringList unload_preview_ids;      // clips whose deinterlace mode changed
    bool waveforms_refresh = false;
    bool full_refresh = false;
    bool structural = false;
    bool track_members_changed = false;
    bool sequence_changed = false;
    bool ranges_changed = false;         // export queue or keep ranges were set
    bool metadata_updated = false;
    QStringList selection_ids;
    std::optional<QString> primary_selection;
    DurationRecalcPlan duration_plan;
    bool export_enabled = false;
    QString apply_detail;                // the detail of the apply metric

    // What _restore_history_patch returns.
    bool result() const { return metadata_updated; }
};

// Applies a validated plan to the state.  Throws RuntimeError for a
// malformed project field target, a clip that cannot get a runtime, or ids
// that do not come out as the patch says; the state is then partly changed.
PatchRestoreEffects apply_history_patch_plan(ProjectState &state, const PatchRestorePlan &plan, bool lazy_canvas_items,
                                             RestoreSourceServices &services = default_restore_source_services());

// Validation and apply in one call.
PatchRestoreEffects restore_history_patch(ProjectState &state, const HistoryPatch &patch, bool lazy_canvas_items,
                                          RestoreSourceServices &services = default_restore_source_services());
PatchRestoreEffects restore_history_patch(ProjectState &state, const Json &patch, bool lazy_canvas_items,
                                          RestoreSourceServices &services = default_restore_source_services());

}  // namespace velmora
