#pragma once
// The edit state that undo and redo put back, as a plain value: clips and
// tracks in the order they were added, the sequence settings, the canvas,
// the export queue with its keep ranges, the markers, the duration and the
// selection.  The project model (project_model.h) owns the live value; the
// edits and the restore roads compute on a copy and hand it back to the
// model whole.  The snapshot form of the state lives with the history
// (history/project_snapshot.h): nothing here knows the edit history.

#include "core/json.h"
#include "core/model.h"
#include "core/ordered_map.h"
#include "project/export_queue_item.h"
#include "project/marker.h"
#include "project/sequence_timing.h"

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
    MarkerList timeline_markers;  // sorted by time then id

    std::int64_t sequence_duration_floor_ms = 0;
    std::int64_t project_duration_ms = 0;
    std::int64_t project_position_ms = 0;  // the playhead; restores only clamp it

    std::optional<QString> selected_layer_id;
    QStringList selected_layer_ids;
};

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

// Recalculates the sequence duration and brings the playhead, the markers
// and the export queue in step with it.  Returns the plan applied, whose
// status text the window shows.
DurationRecalcPlan recalculate_project_duration(ProjectState &state);
// The same over the clips' end times alone, for a state that holds the
// project's members without its clips.
DurationRecalcPlan recalculate_project_duration(ProjectState &state, std::vector<std::int64_t> clip_end_ms);

// Everything of the state but its clips: cheap to copy whatever the
// project's size.
ProjectState project_members(const ProjectState &state);

// The clips' JSON forms for the given ids, skipping ids without a clip.
std::vector<std::pair<std::string, Json>> layer_json_for_ids(const ProjectState &state, const QStringList &ids);

}  // namespace velmora
