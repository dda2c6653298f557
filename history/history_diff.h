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

// One undo step.  Immutable once built.
struct HistoryCommand {
    QString label;   // the operation's name in the source language
    QString mode;    // "diff", "structural" or "snapshot"
    Json undo_payload;
    Json redo_payload;
    std::int64_t changed_layer_count = 0;
    std::int64_t changed_track_count = 0;

    bool is_differential() const { return mode == HISTORY_MODE_DIFF || mode == HISTORY_MODE_STRUCTURAL; }
    bool is_structural() const { return mode == HISTORY_MODE_STRUCTURAL; }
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
HistoryCommand build_history_command(const QString &label, const Json &before, const Json &after,
                                     const HistoryBuildOptions &options = {});

// A "diff" step for edits that change fields of known clips only.  `layers`
// maps clip ids to the clips' current objects, in the given order.  Returns
// no command when nothing changed, and the after snapshot in every case.
// Throws ValueError when a clip's kind or path changed.
std::pair<std::optional<HistoryCommand>, Json> build_targeted_layer_history_command(
    const QString &label, const Json &base, const std::vector<std::pair<std::string, Json>> &layers,
    const HistorySelection &selection = {});

// A "structural" step for splits and other edits that change, add or remove a
// few clips.  Throws ValueError when the inputs break the rules (clips missing
// from the base or carrying another id, a changed source, added clips that
// exist, removed clips that do not).
std::pair<std::optional<HistoryCommand>, Json> build_targeted_structural_layer_history_command(
    const QString &label, const Json &base, const std::vector<std::pair<std::string, Json>> &changed_layers,
    const std::vector<std::pair<std::string, Json>> &added_layers,
    const std::vector<std::string> &removed_layer_ids = {}, const HistorySelection &selection = {});

// The snapshot that results from applying `patch` to `base`.  Throws
// ValueError with the reason when the patch does not fit; `base` is never
// changed.
Json apply_history_patch_to_snapshot(const Json &base, const Json &patch);

// The clip ids (layer_id of each object in "layers") and track ids (track_id
// of each object in "tracks") of a snapshot, ascending.
std::set<std::string> snapshot_layer_ids(const Json &snapshot);
std::set<std::string> snapshot_track_ids(const Json &snapshot);

}  // namespace velmora
