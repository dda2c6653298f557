#pragma once
// The edit state that undo and redo put back, as a plain value: clips and
// tracks in the order they were added, the sequence settings, the canvas,
// the export queue with its keep ranges, the markers, the duration and the
// selection.  The main window holds the same state spread over its members
// and runtimes; the restore roads compute on this value and the window
// carries the result over to its runtimes and widgets.

#include "history/editable_snapshot.h"
#include "core/json.h"
#include "core/model.h"
#include "export/export_queue.h"
#include "core/ordered_map.h"
#include "history/sequence_timing.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// Clips and tracks by id, in the order they were added.
template <class V>
using InsertionOrderedMap = OrderedMap<QString, V>;

inline const QString DEFAULT_MARKER_COLOR = QStringLiteral("#ffca28");
constexpr std::int64_t CANVAS_MIN_SIDE = 64;
constexpr std::int64_t CANVAS_MAX_WIDTH = 7680;
constexpr std::int64_t CANVAS_MAX_HEIGHT = 4320;

struct ProjectState {
    InsertionOrderedMap<LayerState> layers;
    InsertionOrderedMap<TrackState> tracks;

    std::int64_t sequence_fps_num = DEFAULT_SEQUENCE_FPS_NUM;
    std::int64_t sequence_fps_den = DEFAULT_SEQUENCE_FPS_DEN;
    QString sequence_timecode_mode = QStringLiteral("NDF");
    QString preview_audio_sync_accuracy = QStringLiteral("auto");

    std::int64_t canvas_width = 1280;
    std::int64_t canvas_height = 720;
    QString canvas_color = QStringLiteral("#000000");

    QList<ExportQueueItem> export_queue;
    std::vector<std::pair<std::int64_t, std::int64_t>> keep_ranges;
    Json timeline_markers = Json::array();  // marker objects, sorted by time then id

    std::int64_t sequence_duration_floor_ms = 0;
    std::int64_t project_duration_ms = 0;
    std::int64_t project_position_ms = 0;  // the playhead; restores only clamp it

    std::optional<QString> selected_layer_id;
    QStringList selected_layer_ids;
};

// What the snapshot builder needs of the state.
EditableSnapshotSource editable_snapshot_source(const ProjectState &state);
// A fresh editable snapshot of the state.
EditableSnapshot editable_snapshot(const ProjectState &state);

// The sequence section as the snapshot holds it.
Json sequence_section(const ProjectState &state);
// The value a patch's project field is compared with: the sequence section,
// the duration floor, the export queue, the keep ranges or the markers as a
// snapshot would hold them; null for any other name.
Json live_project_field(const ProjectState &state, const std::string &name);

// Applies a sequence section to the settings: missing or zero rates keep the
// current one (the result at least 1), the mode upper-cased ("NDF" when
// missing or empty), the accuracy lower-cased when it is one of the four
// words, else "auto".  Throws ConversionError for a rate that is no number.
void apply_sequence_section(ProjectState &state, const Json &section);

// The keep ranges mirrored from the export queue.
void sync_keep_ranges_from_queue(ProjectState &state);

// The markers rewritten to their canonical form: a unique 10-digit
// hexadecimal id each (a new one when missing or already used), the time as
// an integer clamped to 0..duration (markers whose time does not convert are
// dropped), a default name "マーカー {n}" when empty, the colour as "#" and six
// lower-case hexadecimal digits ("#ffca28" when missing or malformed), sorted
// by time then id.
Json normalize_markers(const Json &markers, std::int64_t duration_ms);

// A new marker id: 10 lower-case hexadecimal digits.
QString new_marker_id();

// "#rrggbb" in lower case when the text is "#" and six hexadecimal digits;
// nothing otherwise.
std::optional<QString> normalized_hex_color(const QString &text);

// Recalculates the sequence duration and brings the playhead, the markers
// and the export queue in step with it.  Returns the plan applied, whose
// status text the window shows.
DurationRecalcPlan recalculate_project_duration(ProjectState &state);

// The clips' JSON forms for the given ids, skipping ids without a clip.
std::vector<std::pair<std::string, Json>> layer_json_for_ids(const ProjectState &state, const QStringList &ids);

}  // namespace velmora
