#pragma once
// Undo steps built from editable snapshots.
//
// One undo step stores, wherever it safely can, a history patch: the clips,
// tracks and project fields that changed, each field with the value it must
// have before the patch applies ("expected") and the value it gets
// ("target").  Where a patch cannot express the edit, the step stores the two
// whole snapshots.  Everything here is stateless and works on snapshot values
// only; it knows nothing of the live project.

#include "core/json.h"
#include "core/snapshot_value.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

inline const QString HISTORY_MODE_DIFF = QStringLiteral("diff");
inline const QString HISTORY_MODE_STRUCTURAL = QStringLiteral("structural");
inline const QString HISTORY_MODE_SNAPSHOT = QStringLiteral("snapshot");

// A history patch as an undo step keeps it.  Its written form (to_json) is
// an object with expected_layer_ids, target_layer_ids, expected_track_ids,
// target_track_ids, project_fields, sequence_duration_ms,
// selected_layer_id, selected_layer_ids, layers, added_layers,
// removed_layers, tracks, added_tracks and removed_tracks, in this order.
// The four id lists list every clip and track of the project; they are held
// shared with the snapshots they were taken from, so a step costs its
// changes, not the size of the project.
struct HistoryPatch {
    // Null when the patch leaves the list out (the appliers then take the
    // ids at hand).
    SharedJson expected_layer_ids;
    SharedJson target_layer_ids;
    SharedJson expected_track_ids;
    SharedJson target_track_ids;
    // Every other key, in written order.
    Json body = Json::object();

    Json to_json() const;
    // Any JSON value: the id lists are taken out of an object as they are.
    static HistoryPatch from_json(const Json &patch);
    // A key of the written form other than the id lists; null when missing.
    const Json *find(const char *key) const;
};

// One undo step.  Immutable once built.
struct HistoryCommand {
    QString label;   // the operation's name in the source language
    QString mode;    // "diff", "structural" or "snapshot"
    // "diff" and "structural" steps: the history patches.
    HistoryPatch undo_patch;
    HistoryPatch redo_patch;
    // "snapshot" steps: the snapshots before and after the edit, shared with
    // the history's committed state.
    SnapshotPtr undo_snapshot;
    SnapshotPtr redo_snapshot;
    std::int64_t changed_layer_count = 0;
    std::int64_t changed_track_count = 0;

    bool is_differential() const { return mode == HISTORY_MODE_DIFF || mode == HISTORY_MODE_STRUCTURAL; }
    bool is_structural() const { return mode == HISTORY_MODE_STRUCTURAL; }
    // The payloads in their written form: the patch, or for a "snapshot"
    // step the whole snapshot.
    Json undo_payload() const;
    Json redo_payload() const;
};

struct HistoryBuildOptions {
    bool force_snapshot = false;
    int max_diff_layers = 512;
    int max_structural_layers = 0;
    int max_diff_tracks = 256;
    int max_structural_tracks = 0;
    std::set<std::string> ignored_layer_fields;
    std::set<std::string> ignored_track_fields;
    // Top-level keys besides "sequence" and "sequence_duration_ms" that a
    // patch may carry ("markers", "keep_ranges", "export_queue").
    std::vector<std::string> patchable_project_fields;
};

// The selection and duration a targeted step gives its after snapshot.  An
// absent optional means "keep the base snapshot's"; a primary selection of
// null is a given value.
struct HistorySelection {
    std::optional<Json> selected_layer_id;
    std::optional<Json> selected_layer_ids;
    std::optional<Json> sequence_duration_ms;
};

// The step for the edit from snapshot `before` to snapshot `after`.  Never
// fails: whatever cannot be a patch becomes a "snapshot" step.
HistoryCommand build_history_command(const QString &label, const EditableSnapshot &before,
                                     const EditableSnapshot &after, const HistoryBuildOptions &options = {});

// A "diff" step for edits that change fields of known clips only.  `layers`
// maps clip ids to the clips' current objects, in the given order.  Returns
// no command when nothing changed, and the after snapshot in every case.
// Throws ValueError when a clip's kind or path changed.
std::pair<std::optional<HistoryCommand>, EditableSnapshot> build_targeted_layer_history_command(
    const QString &label, const EditableSnapshot &base, const std::vector<std::pair<std::string, Json>> &layers,
    const HistorySelection &selection = {});

// A "structural" step for splits and other edits that change, add or remove a
// few clips.  Throws ValueError when the inputs break the rules (clips missing
// from the base or carrying another id, a changed source, added clips that
// exist, removed clips that do not).
std::pair<std::optional<HistoryCommand>, EditableSnapshot> build_targeted_structural_layer_history_command(
    const QString &label, const EditableSnapshot &base, const std::vector<std::pair<std::string, Json>> &changed_layers,
    const std::vector<std::pair<std::string, Json>> &added_layers,
    const std::vector<std::string> &removed_layer_ids = {}, const HistorySelection &selection = {});

// The snapshot that results from applying `patch` to `base`.  Throws
// ValueError with the reason when the patch does not fit; `base` is never
// changed, and the result shares every clip and track the patch leaves
// alone.
EditableSnapshot apply_history_patch_to_snapshot(const EditableSnapshot &base, const HistoryPatch &patch);
EditableSnapshot apply_history_patch_to_snapshot(const EditableSnapshot &base, const Json &patch);

// Marks the snapshot canonical (see EditableSnapshot::canonical) exactly
// when its lists are in the order a patch leaves them.
void mark_if_canonical(EditableSnapshot &snapshot);

// The clip ids (layer_id of each object in "layers") and track ids (track_id
// of each object in "tracks") of a snapshot, ascending.
std::set<std::string> snapshot_layer_ids(const EditableSnapshot &snapshot);
std::set<std::string> snapshot_track_ids(const EditableSnapshot &snapshot);

}  // namespace velmora
