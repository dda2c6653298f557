#include "history/project_snapshot.h"

namespace velmora {

namespace {

// Everything of the source but the clips.
EditableSnapshotSource source_without_layers(const ProjectState &state) {
    EditableSnapshotSource source;
    source.fps_num = state.sequence_fps_num;
    source.fps_den = state.sequence_fps_den;
    source.timecode_mode = state.sequence_timecode_mode;
    source.audio_sync_accuracy = state.preview_audio_sync_accuracy;
    source.canvas_width = state.canvas_width;
    source.canvas_height = state.canvas_height;
    source.canvas_color = state.canvas_color;
    source.keep_ranges = state.keep_ranges;
    source.markers = markers_to_json(state.timeline_markers);
    Json queue = Json::array();
    for (const ExportQueueItem &item : state.export_queue) queue.push_back(item.to_dict());
    source.export_queue = std::move(queue);
    source.sequence_duration_ms = state.project_duration_ms;
    source.tracks.reserve(std::size_t(state.tracks.size()));
    for (const auto &[id, track] : state.tracks) source.tracks.push_back(track.to_dict());
    source.selected_layer_id = state.selected_layer_id;
    for (const QString &id : state.selected_layer_ids) source.selected_layer_ids.push_back(id);
    return source;
}

}  // namespace

EditableSnapshotSource editable_snapshot_source(const ProjectState &state) {
    EditableSnapshotSource source = source_without_layers(state);
    source.layers.reserve(std::size_t(state.layers.size()));
    for (const auto &[id, layer] : state.layers) source.layers.push_back(layer.to_dict());
    return source;
}

EditableSnapshot editable_snapshot(const ProjectState &state) { return build_editable_snapshot(editable_snapshot_source(state)); }

DeferredSnapshot deferred_editable_snapshot(ProjectState state) {
    auto held = std::make_shared<ProjectState>(std::move(state));
    const std::size_t count = std::size_t(held->layers.size());
    // Each clip's record goes as soon as its document form is made, and the
    // rest of the state with the snapshot made: the captured project and its
    // snapshot never stand in memory whole side by side.  `make` runs once.
    return {[held]() mutable {
                if (!held) return SnapshotPtr();
                EditableSnapshotSource source = source_without_layers(*held);
                source.layers.reserve(std::size_t(held->layers.size()));
                for (auto &[id, layer] : held->layers) {
                    source.layers.push_back(layer.to_dict());
                    layer = LayerState();
                }
                held.reset();
                return make_snapshot(build_editable_snapshot(std::move(source)));
            },
            count};
}

}  // namespace velmora
