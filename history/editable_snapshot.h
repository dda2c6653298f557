#pragma once
// The editable snapshot: the whole edit state of a project as one JSON
// value.  Undo and redo compare and store it, a full restore rebuilds the
// live project from it, documents and autosaves carry it.  A snapshot is a
// value: once built it is never changed, so it can be handed to a background
// writer while editing goes on.

#include "core/json.h"
#include "core/snapshot_value.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

// What the main window hands over to build a snapshot.  Tracks and clips are
// their records' JSON forms; tracks in the order they were added.
struct EditableSnapshotSource {
    std::int64_t fps_num = 30000;
    std::int64_t fps_den = 1001;
    QString timecode_mode = QStringLiteral("NDF");
    QString audio_sync_accuracy = QStringLiteral("auto");
    std::int64_t canvas_width = 1280;
    std::int64_t canvas_height = 720;
    QString canvas_color = QStringLiteral("#000000");
    std::vector<std::pair<std::int64_t, std::int64_t>> keep_ranges;
    Json markers = Json::array();       // timeline marker objects, in the order held
    Json export_queue = Json::array();  // export queue entries, in queue order
    std::int64_t sequence_duration_ms = 0;
    std::vector<Json> tracks;
    std::vector<Json> layers;
    std::optional<QString> selected_layer_id;
    std::vector<QString> selected_layer_ids;
};

// A new snapshot from the live state: keys in their fixed order, tracks top
// first (order descending, equal orders in insertion order), clips by
// z_index, start_ms, then layer_id.
// The source is taken by value so that a caller handing over a temporary
// gives up its clip objects instead of having them copied.  Each clip and
// track object becomes a shared immutable value (see snapshot_value.h), so
// later snapshots derived from this one share every clip they leave alone;
// a captured snapshot is shared read-only between the history, the
// autosave writer and the load checkpoint through SnapshotPtr.
EditableSnapshot build_editable_snapshot(EditableSnapshotSource source);

}  // namespace velmora
