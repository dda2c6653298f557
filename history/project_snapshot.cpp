#include "history/project_snapshot.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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

namespace {

// The clips of a held state in the order a snapshot lists them (z index,
// start, then id, ties in the state's order), each made into its document
// form only when the writer asks for it.
StreamedSnapshot streamed_snapshot(std::shared_ptr<const ProjectState> held) {
    struct ClipKey {
        std::int64_t z_index;
        std::int64_t start_ms;
        std::string layer_id;
        const LayerState *clip;
    };
    auto order = std::make_shared<std::vector<ClipKey>>();
    order->reserve(std::size_t(held->layers.size()));
    for (const auto &[id, layer] : held->layers)
        order->push_back({layer.z_index, layer.start_ms, layer.layer_id.toStdString(), &layer});
    std::stable_sort(order->begin(), order->end(), [](const ClipKey &a, const ClipKey &b) {
        if (a.z_index != b.z_index) return a.z_index < b.z_index;
        if (a.start_ms != b.start_ms) return a.start_ms < b.start_ms;
        return a.layer_id < b.layer_id;
    });
    StreamedSnapshot out;
    out.top = make_snapshot(build_editable_snapshot(source_without_layers(*held)));
    out.clips.count = order->size();
    out.clips.at = [held = std::move(held), order](std::size_t i) { return (*order)[i].clip->to_dict(); };
    return out;
}

}  // namespace

DeferredSnapshot deferred_editable_snapshot(std::shared_ptr<const ProjectState> state) {
    if (!state) return {};
    const std::size_t count = std::size_t(state->layers.size());
    // Both roads read the shared state and never change it; whichever runs
    // lets it go when it is done.  Writing clip by clip keeps only one
    // clip's document form in memory at a time.
    return {[state]() mutable {
                if (!state) return SnapshotPtr();
                SnapshotPtr made = make_snapshot(editable_snapshot(*state));
                state.reset();
                return made;
            },
            count,
            [state]() mutable {
                if (!state) return StreamedSnapshot();
                StreamedSnapshot streamed = streamed_snapshot(std::move(state));
                state.reset();
                return streamed;
            }};
}

}  // namespace velmora
