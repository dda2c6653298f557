/*
 * Turns parts of the project state into JSON, reads the sequence settings back, and brings the
 * state's timing in line with its clips. The recalculation gathers clip ends, has a planner work
 * out the new values from a snapshot of the old ones, then writes them into the state in place.
 * Keep ranges are held as a copy derived from the export queue, so code that changes the queue has
 * to derive them again. The functions work on the state they are handed and announce nothing
 * themselves.
 */
#include "project/project_state.h"

#include "core/sequence_timecode.h"
#include "core/value_conversion.h"

#include <algorithm>

namespace velmora {

// The four keys are the ones `apply_sequence_section` reads, so a key renamed here must be renamed
// there too or its value is dropped on the way back.
Json sequence_section(const ProjectState &state) {
    return Json{{"fps_num", state.sequence_fps_num},
                {"fps_den", state.sequence_fps_den},
                {"timecode_mode", state.sequence_timecode_mode.toStdString()},
                {"audio_sync_accuracy", state.preview_audio_sync_accuracy.toStdString()}};
}

// An unknown name yields a JSON null, while an empty queue or range list yields an empty array, so
// the two cases stay distinct for the caller.
Json live_project_field(const ProjectState &state, const std::string &name) {
    if (name == "sequence") return sequence_section(state);
    // The duration floor goes out under this name, not `project_duration_ms`.
    if (name == "sequence_duration_ms") return state.sequence_duration_floor_ms;
    if (name == "export_queue") {
        Json queue = Json::array();
        for (const ExportQueueItem &item : state.export_queue) queue.push_back(item.to_dict());
        return queue;
    }
    if (name == "keep_ranges") {
        Json ranges = Json::array();
        // Each range becomes a two-element array: a single range from 0 to 1500 gives [[0,1500]].
        for (const auto &[start, end] : state.keep_ranges) ranges.push_back(Json::array({start, end}));
        return ranges;
    }
    if (name == "markers") return markers_to_json(state.timeline_markers);
    return Json(nullptr);
}

// Missing keys are not treated alike: a missing rate part keeps the state's value, while a missing
// mode falls back to NDF and a missing accuracy to auto.
void apply_sequence_section(ProjectState &state, const Json &section) {
    const auto rate_of = [&](const char *key, std::int64_t current) {
        auto it = section.find(key);
        if (it == section.end() || it->is_null()) return current;
        const std::int64_t value = to_integer(*it);
        // Zero counts as not given and keeps the current value, and anything below 1 is raised to
        // 1: with 30 current, 0 gives 30, -5 gives 1 and 25 gives 25. This keeps a zero from the
        // section out of the denominator.
        return std::max<std::int64_t>(1, value == 0 ? current : value);
    };
    // Both rate parts are stored before the mode is settled, because the drop-frame check below
    // must see the new rate.
    state.sequence_fps_num = rate_of("fps_num", state.sequence_fps_num);
    state.sequence_fps_den = rate_of("fps_den", state.sequence_fps_den);
    auto mode = section.find("timecode_mode");
    const QString mode_text = mode == section.end() ? QString() : text_form(*mode).toUpper();
    state.sequence_timecode_mode = mode_text.isEmpty() ? QStringLiteral("NDF") : mode_text;
    // Drop-frame labels exist for two rates only: any other rate counts
    // frames without dropping.
    if (!sequence_timecode::supports_drop_frame(state.sequence_fps_num, state.sequence_fps_den))
        state.sequence_timecode_mode = QStringLiteral("NDF");
    auto accuracy = section.find("audio_sync_accuracy");
    const QString accuracy_text = accuracy == section.end() ? QString() : text_form(*accuracy).toLower();
    static const QStringList words{QStringLiteral("auto"), QStringLiteral("high"), QStringLiteral("standard"),
                                   QStringLiteral("off")};
    // Matching is done on lower-cased text against a closed list: "HIGH" is stored as "high", and
    // a word outside the list becomes "auto".
    state.preview_audio_sync_accuracy = words.contains(accuracy_text) ? accuracy_text : QStringLiteral("auto");
}

// Replaces the ranges outright rather than merging, so a range with no job behind it in the queue
// does not survive.
void sync_keep_ranges_from_queue(ProjectState &state) { state.keep_ranges = keep_ranges_from_queue(state.export_queue); }

// Copies field by field and leaves `layers` out, which spares copying the clip records. A field
// added to ProjectState stays at its default in the result until it is copied here as well.
ProjectState project_members(const ProjectState &state) {
    ProjectState members;
    members.tracks = state.tracks;
    members.sequence_fps_num = state.sequence_fps_num;
    members.sequence_fps_den = state.sequence_fps_den;
    members.sequence_timecode_mode = state.sequence_timecode_mode;
    members.preview_audio_sync_accuracy = state.preview_audio_sync_accuracy;
    members.canvas_width = state.canvas_width;
    members.canvas_height = state.canvas_height;
    members.canvas_color = state.canvas_color;
    members.export_queue = state.export_queue;
    members.keep_ranges = state.keep_ranges;
    members.timeline_markers = state.timeline_markers;
    members.sequence_duration_floor_ms = state.sequence_duration_floor_ms;
    members.project_duration_ms = state.project_duration_ms;
    members.project_position_ms = state.project_position_ms;
    members.selected_layer_id = state.selected_layer_id;
    members.selected_layer_ids = state.selected_layer_ids;
    return members;
}

DurationRecalcPlan recalculate_project_duration(ProjectState &state) {
    std::vector<std::int64_t> clip_end_ms;
    clip_end_ms.reserve(std::size_t(state.layers.size()));
    for (const auto &[id, layer] : state.layers) clip_end_ms.push_back(layer.end_ms);
    return recalculate_project_duration(state, std::move(clip_end_ms));
}

// Takes the clip ends from the caller and does not read `layers`, so the result is only as current
// as the ends handed in.
DurationRecalcPlan recalculate_project_duration(ProjectState &state, std::vector<std::int64_t> clip_end_ms) {
    DurationRecalcInput input;
    input.clip_end_ms = std::move(clip_end_ms);
    input.duration_floor_ms = state.sequence_duration_floor_ms;
    input.project_duration_ms = state.project_duration_ms;
    input.position_ms = state.project_position_ms;
    for (const ExportQueueItem &item : state.export_queue) input.export_jobs.push_back({item.start_ms, item.end_ms});
    input.fps_num = state.sequence_fps_num;
    input.fps_den = state.sequence_fps_den;
    input.timecode_mode = state.sequence_timecode_mode;
    DurationRecalcPlan plan = plan_project_duration_recalculation(input);

    state.sequence_duration_floor_ms = plan.duration_floor_ms;
    state.project_duration_ms = plan.project_duration_ms;
    // Runs after the new duration is stored, since the markers are normalized against it and not
    // against the old length.
    if (!state.timeline_markers.empty()) {
        state.timeline_markers = normalize_markers(state.timeline_markers, state.project_duration_ms);
    }
    state.project_position_ms = plan.position_ms;
    if (plan.export_queue_changed) {
        QList<ExportQueueItem> kept;
        for (const KeptExportJob &job : plan.export_jobs) {
            // `job.index` is a position in the old queue, so the kept items are collected in a
            // separate list and the queue is replaced only after the loop. Copying the whole item
            // keeps its other fields while the range is updated: if the plan keeps jobs 0 and 2 of
            // three, the new queue holds those two with their planned ranges.
            ExportQueueItem item = state.export_queue.at(qsizetype(job.index));
            item.start_ms = job.range.start_ms;
            item.end_ms = job.range.end_ms;
            kept.append(item);
        }
        state.export_queue = kept;
        sync_keep_ranges_from_queue(state);
    }
    return plan;
}

// Records follow the order of `ids`, and a repeated id is written again. Ids the state lacks are
// skipped, so the result can be shorter than the list and must be matched by id, not by position.
std::vector<std::pair<std::string, Json>> layer_json_for_ids(const ProjectState &state, const QStringList &ids) {
    std::vector<std::pair<std::string, Json>> out;
    out.reserve(std::size_t(ids.size()));
    for (const QString &id : ids) {
        if (const LayerState *layer = state.layers.find(id)) out.emplace_back(id.toStdString(), layer->to_dict());
    }
    return out;
}

}  // namespace velmora
