/*
 * Turns a ProjectState into the JSON shapes the history compares and applies parts of those shapes
 * back to it. editable_snapshot_source gathers the fields and editable_snapshot hands them to the
 * builder, while live_project_field and layer_json_for_ids give single pieces in the same form. In
 * the other direction, apply_sequence_section and normalize_markers accept loose JSON and reduce
 * it to values the state may hold. recalculate_project_duration ties the parts together: it plans
 * from clips, queue and playhead, then writes the results back in an order where the markers see
 * the new duration.
 */
#include "history/project_state.h"

#include "core/value_conversion.h"

#include <QUuid>
#include <algorithm>

namespace velmora {

EditableSnapshotSource editable_snapshot_source(const ProjectState &state) {
    EditableSnapshotSource source;
    source.fps_num = state.sequence_fps_num;
    source.fps_den = state.sequence_fps_den;
    source.timecode_mode = state.sequence_timecode_mode;
    source.audio_sync_accuracy = state.preview_audio_sync_accuracy;
    source.canvas_width = state.canvas_width;
    source.canvas_height = state.canvas_height;
    source.canvas_color = state.canvas_color;
    source.keep_ranges = state.keep_ranges;
    // A marker value that is not an array becomes an empty list, so the source always carries an
    // array here.
    source.markers = state.timeline_markers.is_array() ? state.timeline_markers : Json::array();
    Json queue = Json::array();
    for (const ExportQueueItem &item : state.export_queue) queue.push_back(item.to_dict());
    source.export_queue = std::move(queue);
    // The snapshot's duration is the calculated project duration, not the floor. A full restore
    // reads this same field back as the duration floor.
    source.sequence_duration_ms = state.project_duration_ms;
    source.tracks.reserve(std::size_t(state.tracks.size()));
    for (const auto &[id, track] : state.tracks) source.tracks.push_back(track.to_dict());
    source.layers.reserve(std::size_t(state.layers.size()));
    for (const auto &[id, layer] : state.layers) source.layers.push_back(layer.to_dict());
    source.selected_layer_id = state.selected_layer_id;
    for (const QString &id : state.selected_layer_ids) source.selected_layer_ids.push_back(id);
    return source;
}

EditableSnapshot editable_snapshot(const ProjectState &state) { return build_editable_snapshot(editable_snapshot_source(state)); }

Json sequence_section(const ProjectState &state) {
    return Json{{"fps_num", state.sequence_fps_num},
                {"fps_den", state.sequence_fps_den},
                {"timecode_mode", state.sequence_timecode_mode.toStdString()},
                {"audio_sync_accuracy", state.preview_audio_sync_accuracy.toStdString()}};
}

// Each branch must build its value in exactly the form the snapshot uses, since the result is
// compared with it; a different key or number form would show up as a change.
Json live_project_field(const ProjectState &state, const std::string &name) {
    if (name == "sequence") return sequence_section(state);
    if (name == "sequence_duration_ms") return state.sequence_duration_floor_ms;
    if (name == "export_queue") {
        Json queue = Json::array();
        for (const ExportQueueItem &item : state.export_queue) queue.push_back(item.to_dict());
        return queue;
    }
    if (name == "keep_ranges") {
        Json ranges = Json::array();
        // Each range becomes a two-element array, so a range of 1000 to 2500 is written as [1000,
        // 2500].
        for (const auto &[start, end] : state.keep_ranges) ranges.push_back(Json::array({start, end}));
        return ranges;
    }
    if (name == "markers") return state.timeline_markers.is_array() ? state.timeline_markers : Json::array();
    return Json(nullptr);
}

void apply_sequence_section(ProjectState &state, const Json &section) {
    // Reads one half of the frame rate, where zero and negative values end differently. With a
    // current value of 30, a missing, null or zero entry gives 30, while -5 gives 1.
    const auto rate_of = [&](const char *key, std::int64_t current) {
        auto it = section.find(key);
        if (it == section.end() || it->is_null()) return current;
        const std::int64_t value = to_integer(*it);
        return std::max<std::int64_t>(1, value == 0 ? current : value);
    };
    state.sequence_fps_num = rate_of("fps_num", state.sequence_fps_num);
    state.sequence_fps_den = rate_of("fps_den", state.sequence_fps_den);
    auto mode = section.find("timecode_mode");
    // A missing key and an empty text take the same path, so both end as "NDF". The mode that was
    // set before is not kept, unlike the rates above.
    const QString mode_text = mode == section.end() ? QString() : text_form(*mode).toUpper();
    state.sequence_timecode_mode = mode_text.isEmpty() ? QStringLiteral("NDF") : mode_text;
    auto accuracy = section.find("audio_sync_accuracy");
    const QString accuracy_text = accuracy == section.end() ? QString() : text_form(*accuracy).toLower();
    static const QStringList words{QStringLiteral("auto"), QStringLiteral("high"), QStringLiteral("standard"),
                                   QStringLiteral("off")};
    state.preview_audio_sync_accuracy = words.contains(accuracy_text) ? accuracy_text : QStringLiteral("auto");
}

void sync_keep_ranges_from_queue(ProjectState &state) { state.keep_ranges = keep_ranges_from_queue(state.export_queue); }

// The Id128 form is 32 hexadecimal digits without braces or hyphens. The first ten lie before the
// UUID's version digit, so all of them are random.
QString new_marker_id() { return QUuid::createUuid().toString(QUuid::Id128).left(10).toLower(); }

// Surrounding blanks are trimmed before the length test. " #FFCA28 " gives "#ffca28", while the
// short form "#fff" gives nothing because exactly seven characters are required.
std::optional<QString> normalized_hex_color(const QString &text) {
    const QString t = text.trimmed();
    if (t.size() != 7 || t[0] != QLatin1Char('#')) return std::nullopt;
    for (qsizetype i = 1; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
        if (!hex) return std::nullopt;
    }
    return t.toLower();
}

namespace {

// Accepts lower-case digits only, so callers lower-case an id before asking; otherwise a usable
// upper-case id would be replaced.
bool is_marker_id(const QString &id) {
    if (id.size() != 10) return false;
    return std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

}  // namespace

Json normalize_markers(const Json &markers, std::int64_t duration_ms) {
    struct Item {
        std::int64_t time;
        QString id;
        Json object;
    };
    std::vector<Item> items;
    if (!markers.is_array()) return Json::array();
    std::set<QString> used;
    // A negative duration counts as 0, which keeps the upper bound of the clamp below from falling
    // under its lower bound.
    const std::int64_t limit = std::max<std::int64_t>(0, duration_ms);
    int position = 0;
    for (const Json &marker : markers) {
        // Counts every entry, also those skipped below, so a default name follows the place in the
        // input: an unnamed third marker is number 3 even when the first was dropped.
        ++position;
        if (!marker.is_object()) continue;
        std::int64_t time = 0;
        try {
            auto t = marker.find("time_ms");
            if (t == marker.end()) continue;
            time = to_integer(*t);
        } catch (const ValueError &) {
            continue;
        }
        time = std::clamp<std::int64_t>(time, 0, limit);
        // The first marker with a given id keeps it. A later duplicate, a malformed id or an empty
        // one goes through the loop below until an unused id turns up.
        QString id = marker.contains("marker_id") ? text_form(marker["marker_id"]).toLower() : QString();
        while (!is_marker_id(id) || used.count(id)) id = new_marker_id();
        used.insert(id);
        QString name = marker.contains("name") ? text_form(marker["name"]) : QString();
        if (name.isEmpty()) name = QStringLiteral("マーカー %1").arg(position);
        const QString color_text = marker.contains("color") ? text_form(marker["color"]) : QString();
        const QString color = normalized_hex_color(color_text).value_or(DEFAULT_MARKER_COLOR);
        Json object = Json::object();
        object["marker_id"] = id.toStdString();
        object["time_ms"] = time;
        object["name"] = name.toStdString();
        object["color"] = color.toStdString();
        items.push_back({time, id, std::move(object)});
    }
    // Ids are unique by now, so time and then id give one definite order and the same markers
    // always come out in the same sequence.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item &a, const Item &b) { return a.time != b.time ? a.time < b.time : a.id < b.id; });
    Json out = Json::array();
    for (Item &item : items) out.push_back(std::move(item.object));
    return out;
}

// The plan is computed from a copy of the inputs first, and the state changes only afterwards.
// Callers must have clips, floor, queue, playhead and frame rate in place before calling.
DurationRecalcPlan recalculate_project_duration(ProjectState &state) {
    DurationRecalcInput input;
    input.clip_end_ms.reserve(std::size_t(state.layers.size()));
    for (const auto &[id, layer] : state.layers) input.clip_end_ms.push_back(layer.end_ms);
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
    if (state.timeline_markers.is_array() && !state.timeline_markers.empty()) {
        // Runs after project_duration_ms is set, because markers are clamped to the new duration:
        // with a duration of 5000, a marker at 8000 moves to 5000.
        state.timeline_markers = normalize_markers(state.timeline_markers, state.project_duration_ms);
    }
    state.project_position_ms = plan.position_ms;
    if (plan.export_queue_changed) {
        QList<ExportQueueItem> kept;
        for (const KeptExportJob &job : plan.export_jobs) {
            // job.index points into the queue as it was when the plan was made, so the old queue
            // must stay whole until the loop ends. Copying the item keeps its other fields and
            // replaces only the range.
            ExportQueueItem item = state.export_queue.at(qsizetype(job.index));
            item.start_ms = job.range.start_ms;
            item.end_ms = job.range.end_ms;
            kept.append(item);
        }
        state.export_queue = kept;
        // The keep ranges mirror the queue, so they are derived again whenever the queue is
        // replaced.
        sync_keep_ranges_from_queue(state);
    }
    return plan;
}

// The result follows the order of the given ids, not the order of the clips, and an id given twice
// is listed twice.
std::vector<std::pair<std::string, Json>> layer_json_for_ids(const ProjectState &state, const QStringList &ids) {
    std::vector<std::pair<std::string, Json>> out;
    out.reserve(std::size_t(ids.size()));
    for (const QString &id : ids) {
        if (const LayerState *layer = state.layers.find(id)) out.emplace_back(id.toStdString(), layer->to_dict());
    }
    return out;
}

}  // namespace velmora
