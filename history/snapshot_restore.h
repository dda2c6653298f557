#pragma once
// The full rebuild of the project from one editable snapshot, computed on
// the plain project state.  The result is the new state plus what the window
// must still do with its runtimes and widgets (which clips get canvas items
// at once, the selection to show, the stage texts, the logs).  The old state
// is not touched, so a rebuild that throws leaves it whole.

#include "history/project_snapshot.h"
#include "history/restore_sources.h"
#include "core/snapshot_records.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace velmora {

struct SnapshotRestoreOptions {
    // Canonical source paths restored offline whatever the disk holds
    // (the argument joined with the window's forced-offline set).
    std::set<QString> forced_offline_paths;
    bool allow_full_source_duration_migration = false;
    // The reference video's frame rate; used when the snapshot has no
    // sequence section.  0 when unknown.
    double reference_fps = 0.0;
    bool lazy_canvas_items = true;
    int selection_canvas_threshold = 64;
    bool autosave_loading_project = false;
    // Shown between stages (the undo/redo progress dialog).
    std::function<void(const QString &)> stage;
    // File name of a queue item rebuilt from a legacy keep range, by its
    // position counted from 1.
    std::function<QString(int)> queue_default_filename;
    // Track inference for a snapshot without tracks; the plain rule of this
    // module when empty.  The timeline repair that follows it is always the
    // project's one (project/track_rules.h).
    std::function<void(ProjectState &)> infer_tracks_from_layers;
    // The snapshot's clip and track records decoded beforehand (a document
    // read off the window's thread); the rebuild takes them instead of
    // decoding the lists again, moving them out.  Ignored when their counts
    // are not the snapshot's; a decoding error they kept is raised where the
    // rebuild's own decoding would have raised it.
    std::shared_ptr<SnapshotRecords> decoded_records;
};

struct SnapshotRestoreResult {
    ProjectState state;
    // Clips whose canvas item is made at once; the rest are made lazily.
    std::set<QString> materialized_ids;
    // Ids handed to select_layers and the primary one.
    QStringList selection_ids;
    std::optional<QString> primary_selection;
    QStringList metadata_updated_ids;  // saved source duration disagreed with a probe
    QStringList migrated_ids;          // untouched full-source clips stretched to the probe
    QStringList dropped_ids;           // clips for which no runtime could be made
    int created_count = 0;
    int fetched_source_infos = 0;
    bool restore_duration_migrated_since_load = false;
    QStringList stages;                // stage texts in the order shown
    QStringList performance_log;       // lines for the performance log
    DurationRecalcPlan duration_plan;
    // Canvas colour button: "背景色：#RRGGBB" and its text colour.
    QString canvas_button_text;
    QString canvas_button_text_color;
    bool export_enabled = false;       // any clip exists

    // What _restore_snapshot returns: a saved source duration disagreed with
    // an authoritative probe.
    bool metadata_updated() const { return !metadata_updated_ids.isEmpty(); }
};

// Rebuilds the project state from `snapshot`, starting from `current` (its
// playhead and, without a sequence section, its sequence settings).  Throws
// whatever a malformed snapshot value or a source service throws.
SnapshotRestoreResult restore_project_from_snapshot(const ProjectState &current, SnapshotRef snapshot,
                                                    const SnapshotRestoreOptions &options,
                                                    RestoreSourceServices &services = default_restore_source_services());

// Legacy track names ("V1", "A2", ...) replaced by "L" and a free number,
// taking the tracks by ascending order.
void rename_legacy_tracks(InsertionOrderedMap<TrackState> &tracks);

// With tracks present, their kind becomes "layer"; without tracks, one is
// made per clip in stacking order (the main-sequence clips share "track_v1"
// named "L1" at order 0).  Then each clip's z_index becomes its track's
// stacking position.
void infer_tracks_from_layers(ProjectState &state);

// The queue items of legacy keep ranges: one per pair whose end lies after
// its start, named by `filename` of the pair's position from 1.
QList<ExportQueueItem> queue_from_legacy_keep_ranges(const Json &keep_ranges, const std::function<QString(int)> &filename);

// The markers of a snapshot: object items whose time converts to an integer,
// with missing ids, names and colours filled in, times at least 0, sorted by
// time (equal times keep their order).
Json markers_from_snapshot(const Json &markers);

}  // namespace velmora
