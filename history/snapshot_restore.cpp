/*
 * Rebuilds a whole ProjectState from a snapshot, given either as plain JSON or in the history's
 * shared form. restore_project_from_snapshot picks the matching reader and restore_from does the
 * work on a fresh state, reading the current one only for the playhead, the duration and the
 * fallback sequence settings. Settings and tracks come first, then clips are decoded, their
 * sources examined once each and their runtimes made through the services. Track inference,
 * duration repair, export queue and markers follow, because the final duration recalculation needs
 * all of them. The selection is settled last, against the clips that were really made.
 */
#include "history/snapshot_restore.h"
#include "project/track_rules.h"

#include "core/clip_evaluation.h"
#include "core/value_conversion.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace velmora {
namespace {

const Json &member(const Json &object, const char *key) {
    // One shared null lets a missing key be returned by reference. Any other result points into
    // the given object and is valid only as long as that object lives.
    static const Json null_value;
    if (!object.is_object()) return null_value;
    auto it = object.find(key);
    return it == object.end() ? null_value : *it;
}

// Only null or a missing key gives the fallback. Other values go through to_integer, whose
// conversion error passes on to the caller.
std::int64_t integer_or(const Json &value, std::int64_t fallback) {
    if (value.is_null()) return fallback;
    return to_integer(value);
}

// Defined by exclusion, so Unknown and Base count as media too and have their path looked up like
// the rest.
bool is_media_kind(ClipKind kind) { return kind != ClipKind::Text && kind != ClipKind::Color && kind != ClipKind::Shape; }

bool is_audio_or_video(ClipKind kind) { return kind == ClipKind::Audio || kind == ClipKind::Video; }

bool has_source_path(const LayerState &state) { return state.path && !state.path->isEmpty(); }

// HSL lightness (0..255) of an "#rrggbb" colour, on the same 16-bit scale
// the colour button's palette computes it.
int color_lightness(const QString &color) {
    bool ok = false;
    const uint rgb = color.mid(1).toUInt(&ok, 16);
    if (!ok) return 0;
    const int r = int((rgb >> 16) & 0xff), g = int((rgb >> 8) & 0xff), b = int(rgb & 0xff);
    // The mean of the strongest and weakest channel, scaled to 0..1. "#ff0000" gives 0.5, which
    // becomes 32768 on the 16-bit scale and 128 after the shift, so it just counts as light and
    // gets black button text.
    const double l = (std::max({r, g, b}) + std::min({r, g, b})) / 2.0 / 255.0;
    return int(std::lround(l * 65535.0)) >> 8;
}

}  // namespace

// Gives tracks named "A" or "V" plus digits the next free "L" name, in track order. With "V1",
// "A1" and an existing "L1", the first two become "L2" and "L3". All other names are collected
// before any renaming, so a new name cannot clash with a track that comes later in the map.
void rename_legacy_tracks(InsertionOrderedMap<TrackState> &tracks) {
    const auto is_legacy = [](const QString &name) {
        if (name.size() < 2 || (name[0] != QLatin1Char('A') && name[0] != QLatin1Char('V'))) return false;
        return std::all_of(name.begin() + 1, name.end(), [](QChar c) { return c.isDigit(); });
    };
    // Holds pointers into the map's values, so no track may be added or removed until the renaming
    // is done.
    std::vector<TrackState *> ordered;
    std::set<QString> used;
    for (auto &[id, track] : tracks) {
        if (is_legacy(track.name)) ordered.push_back(&track);
        else used.insert(track.name);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TrackState *a, const TrackState *b) { return a->order < b->order; });
    int number = 1;
    for (TrackState *track : ordered) {
        QString name;
        do {
            name = QStringLiteral("L%1").arg(number++);
        } while (used.count(name));
        used.insert(name);
        track->name = name;
    }
}

// Makes sure clips have tracks and that z_index agrees with track order. Existing tracks keep
// their ids and only have their kind set; with no tracks at all, one is made per clip, except that
// sequence clips share a single main track.
void infer_tracks_from_layers(ProjectState &state) {
    if (!state.tracks.empty()) {
        for (auto &[id, track] : state.tracks) track.kind = QStringLiteral("layer");
    } else {
        std::vector<LayerState *> clips;
        for (auto &[id, layer] : state.layers) clips.push_back(&layer);
        // The clips' stacking order decides the order of the new tracks. Start time and then id
        // settle ties, so the same clips give the same track order each time.
        std::stable_sort(clips.begin(), clips.end(), [](const LayerState *a, const LayerState *b) {
            if (a->z_index != b->z_index) return a->z_index < b->z_index;
            if (a->start_ms != b->start_ms) return a->start_ms < b->start_ms;
            return a->layer_id < b->layer_id;
        });
        const bool any_sequence =
            std::any_of(clips.begin(), clips.end(), [](const LayerState *c) { return c->is_sequence(); });
        std::int64_t order = 0;
        if (any_sequence) {
            // The main track is made first and takes order 0, which puts sequence clips below all
            // others. The first other clip then gets order 1 and the name "L2".
            TrackState main;
            main.track_id = QStringLiteral("track_v1");
            main.name = QStringLiteral("L1");
            main.order = order++;
            state.tracks.insert_or_assign(main.track_id, main);
        }
        for (LayerState *clip : clips) {
            if (clip->is_sequence()) {
                clip->track_id = QStringLiteral("track_v1");
                continue;
            }
            QString id = clip->track_id;
            // A clip keeps its own track id only if no track made so far has it. Two clips naming
            // the same track therefore end on separate tracks, the second under a new id.
            if (id.isEmpty() || state.tracks.contains(id)) id = QStringLiteral("track_") + new_marker_id();
            TrackState track;
            track.track_id = id;
            track.name = QStringLiteral("L%1").arg(order + 1);
            track.order = order++;
            state.tracks.insert_or_assign(id, track);
            clip->track_id = id;
        }
    }
    std::vector<const TrackState *> ordered;
    for (const auto &[id, track] : state.tracks) ordered.push_back(&track);
    // Positions are counted from the sorted tracks rather than taken from their order values,
    // which may have gaps or repeats: orders 0, 5 and 9 give z indexes 0, 1 and 2.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TrackState *a, const TrackState *b) {
        return a->order != b->order ? a->order < b->order : a->track_id < b->track_id;
    });
    std::map<QString, std::int64_t> position;
    for (std::size_t i = 0; i < ordered.size(); ++i) position[ordered[i]->track_id] = std::int64_t(i);
    for (auto &[id, layer] : state.layers) {
        auto it = position.find(layer.track_id);
        // A clip whose track id matches no track keeps the z_index it had.
        if (it != position.end()) layer.z_index = it->second;
    }
}

// Builds export jobs for snapshots that hold keep ranges but no queue array. Entries that are
// malformed or do not convert are skipped, not reported.
QList<ExportQueueItem> queue_from_legacy_keep_ranges(const Json &keep_ranges,
                                                     const std::function<QString(int)> &filename) {
    QList<ExportQueueItem> queue;
    if (!keep_ranges.is_array()) return queue;
    int position = 0;
    for (const Json &pair : keep_ranges) {
        // Counts skipped entries too, so file names follow the place in the saved list: the third
        // pair becomes "output_03.mp4" even if the second was unusable.
        ++position;
        if (!pair.is_array() || pair.size() < 2) continue;
        std::int64_t start = 0, end = 0;
        try {
            start = to_integer(pair[0]);
            end = to_integer(pair[1]);
        } catch (const ValueError &) {
            continue;
        }
        // Empty and reversed ranges make no job; 2000 to 2000 is dropped just like 3000 to 2000.
        if (end <= start) continue;
        ExportQueueItem item;
        item.queue_id = new_queue_id();
        item.start_ms = start;
        item.end_ms = end;
        item.filename = filename ? filename(position) : QStringLiteral("output_%1.mp4").arg(position, 2, 10, QLatin1Char('0'));
        queue.append(item);
    }
    return queue;
}

// Fills the gaps in saved markers without needing the project duration, which is not settled yet
// when this runs. Times are only kept from going below 0, and ids and colours are replaced only
// when empty, not checked for form.
Json markers_from_snapshot(const Json &markers) {
    struct Item {
        std::int64_t time;
        Json object;
    };
    std::vector<Item> items;
    if (markers.is_array()) {
        int position = 0;
        for (const Json &marker : markers) {
            ++position;
            if (!marker.is_object()) continue;
            std::int64_t time = 0;
            try {
                time = to_integer(member(marker, "time_ms"));
            } catch (const ValueError &) {
                continue;
            }
            // member gives null for a missing key, and the empty-text tests here rely on text_form
            // turning that into an empty string.
            QString id = text_form(member(marker, "marker_id"));
            if (id.isEmpty()) id = new_marker_id();
            QString name = text_form(member(marker, "name"));
            if (name.isEmpty()) name = QStringLiteral("マーカー %1").arg(position);
            QString color = text_form(member(marker, "color"));
            if (color.isEmpty()) color = DEFAULT_MARKER_COLOR;
            Json object = Json::object();
            object["marker_id"] = id.toStdString();
            object["time_ms"] = std::max<std::int64_t>(0, time);
            object["name"] = name.toStdString();
            object["color"] = color.toStdString();
            items.push_back({std::max<std::int64_t>(0, time), std::move(object)});
        }
    }
    // Sorts by time alone; the stable sort leaves markers at the same time in their saved order.
    std::stable_sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.time < b.time; });
    Json out = Json::array();
    for (Item &item : items) out.push_back(std::move(item.object));
    return out;
}

namespace {

// The two forms a snapshot reaches the rebuild in: a document's plain JSON
// value and the history's shared snapshot.  The rebuild reads both through
// the same few calls, so that neither is copied into the other's form.
struct PlainSnapshotReader {
    // A reference, not a copy: the snapshot must outlive the reader.
    const Json &snapshot;
    const Json &value(const char *key) const { return member(snapshot, key); }
    std::size_t count(const char *key) const {
        const Json &list = member(snapshot, key);
        // Anything but an array counts as empty, which matches for_each visiting nothing in that
        // case.
        return list.is_array() ? list.size() : 0;
    }
    template <class F>
    void for_each(const char *key, F &&f) const {
        const Json &list = member(snapshot, key);
        if (!list.is_array()) return;
        for (const Json &item : list) f(item);
    }
};

struct SharedSnapshotReader {
    const EditableSnapshot &snapshot;
    const Json &value(const char *key) const { return snapshot.value(key); }
    // Knows just two lists: "layers" gives the clips and every other key gives the tracks, so
    // callers must pass one of the two names. The result may be null, which count and for_each
    // treat as empty.
    const SharedJsonList *list(const char *key) const {
        return std::string_view(key) == "layers" ? snapshot.layers() : snapshot.tracks();
    }
    std::size_t count(const char *key) const { return list(key) ? list(key)->size() : 0; }
    template <class F>
    void for_each(const char *key, F &&f) const {
        if (const SharedJsonList *items = list(key)) {
            for (const SharedJson &item : *items) f(*item);
        }
    }
};

template <class Reader>
SnapshotRestoreResult restore_from(const ProjectState &current, const Reader &snapshot,
                                   const SnapshotRestoreOptions &options, RestoreSourceServices &services) {
    // Everything is built in local values and returned at the end, so an exception on the way
    // leaves the caller's current state unchanged.
    SnapshotRestoreResult result;
    const auto stage = [&](const QString &text) {
        result.stages.append(text);
        if (options.stage) options.stage(text);
    };
    ProjectState state;
    // The playhead and duration are carried over from the current state: the playhead decides
    // below which clips need a canvas item at once, and both are inputs of the final
    // recalculation.
    state.project_position_ms = current.project_position_ms;
    state.project_duration_ms = current.project_duration_ms;

    // Sequence settings.
    state.sequence_fps_num = current.sequence_fps_num;
    state.sequence_fps_den = current.sequence_fps_den;
    state.sequence_timecode_mode = current.sequence_timecode_mode;
    state.preview_audio_sync_accuracy = current.preview_audio_sync_accuracy;
    const Json &sequence = snapshot.value("sequence");
    // An empty object is treated like a missing section. Then a positive reference rate picks the
    // sequence rate and resets mode and accuracy; without one, the current settings copied above
    // stay.
    if (sequence.is_object() && !sequence.empty()) {
        apply_sequence_section(state, sequence);
    } else if (options.reference_fps > 0.0) {
        const auto [num, den] = _closest_sequence_fps(options.reference_fps);
        state.sequence_fps_num = num;
        state.sequence_fps_den = den;
        state.sequence_timecode_mode = QStringLiteral("NDF");
        state.preview_audio_sync_accuracy = QStringLiteral("auto");
    }

    // Canvas: the sequence page's inputs clamp the size to their ranges.
    stage(QStringLiteral("キャンバス設定を復元しています…"));
    const Json &canvas = snapshot.value("canvas");
    state.canvas_color = normalized_hex_color(text_form(member(canvas, "color"))).value_or(QStringLiteral("#000000"));
    // A missing width becomes 1280, while a saved one is forced into range: 20 gives 64 and 10000
    // gives 7680.
    state.canvas_width = std::clamp<std::int64_t>(integer_or(member(canvas, "width"), 1280), CANVAS_MIN_SIDE, CANVAS_MAX_WIDTH);
    state.canvas_height =
        std::clamp<std::int64_t>(integer_or(member(canvas, "height"), 720), CANVAS_MIN_SIDE, CANVAS_MAX_HEIGHT);
    result.canvas_button_text = QStringLiteral("背景色：") + state.canvas_color.toUpper();
    result.canvas_button_text_color =
        color_lightness(state.canvas_color) < 128 ? QStringLiteral("#ffffff") : QStringLiteral("#000000");

    // Records decoded beforehand, when they are this snapshot's.
    SnapshotRecords *decoded = options.decoded_records.get();
    // Records decoded ahead are used only when both item counts match the snapshot. On a mismatch
    // they are ignored and the snapshot is decoded here instead.
    if (decoded && (decoded->track_items != snapshot.count("tracks") || decoded->layer_items != snapshot.count("layers")))
        decoded = nullptr;

    // Tracks.
    const auto take_track = [&](TrackState track) {
        if (track.track_id.isEmpty()) return;
        // The id is copied before the track is moved into the map, as the move may empty it. A
        // repeated id replaces the earlier track.
        const QString id = track.track_id;
        state.tracks.insert_or_assign(id, std::move(track));
    };
    if (decoded) {
        // A failure while decoding ahead is kept in the records and thrown here, at the point
        // where direct decoding would have thrown.
        decoded->rethrow_if_failed(SnapshotRecords::Failure::Tracks);
        state.tracks.reserve(qsizetype(decoded->tracks.size()));
        for (TrackState &track : decoded->tracks) take_track(std::move(track));
        decoded->tracks.clear();
    } else {
        state.tracks.reserve(qsizetype(snapshot.count("tracks")));
        snapshot.for_each("tracks", [&](const Json &item) { take_track(TrackState::from_dict(item)); });
    }
    // Taken from the snapshot's own usable tracks, before clips are made. It decides later whether
    // track inference starts from an empty map.
    const bool had_tracks = !state.tracks.empty();
    rename_legacy_tracks(state.tracks);

    state.sequence_duration_floor_ms = std::max<std::int64_t>(0, integer_or(snapshot.value("sequence_duration_ms"), 0));

    // Clip states.
    stage(QStringLiteral("レイヤー情報を復元しています…"));
    std::vector<LayerState> clips;
    std::int64_t saved_content_end = 0;
    if (decoded) {
        decoded->rethrow_if_failed(SnapshotRecords::Failure::Layers);
        // The clips are moved out rather than copied, so the records are used up by this rebuild.
        clips = std::move(decoded->layers);
        decoded->layers.clear();
    } else {
        clips.reserve(snapshot.count("layers"));
        snapshot.for_each("layers", [&](const Json &item) { clips.push_back(LayerState::from_dict(item)); });
    }
    for (LayerState &clip : clips) {
        // Done before the source pass, so that its kind tests see a former base clip as video and
        // examine its source.
        if (clip.kind == ClipKind::Base) clip.kind = ClipKind::Video;
        // Remembers where the content ended as saved. It has to be taken now, because migration
        // may move clip ends and the creation pass moves the clips away.
        saved_content_end = std::max(saved_content_end, clip.end_ms);
    }

    // Which clips get a canvas item at once.
    QStringList selection;
    for (const Json &id : snapshot.value("selected_layer_ids").is_array() ? snapshot.value("selected_layer_ids")
                                                                            : Json::array()) {
        const QString text = text_form(id);
        if (!text.isEmpty()) selection.append(text);
    }
    const QString primary = text_form(snapshot.value("selected_layer_id"));
    std::set<QString> canvas_selection(selection.begin(), selection.end());
    if (!primary.isEmpty()) canvas_selection.insert(primary);
    // With a large selection, making a canvas item for each clip would undo the gain of lazy
    // creation, so only the primary clip is kept. The saved selection list itself is not
    // shortened.
    if (options.lazy_canvas_items && qsizetype(canvas_selection.size()) > options.selection_canvas_threshold) {
        canvas_selection.clear();
        if (!primary.isEmpty()) canvas_selection.insert(primary);
    }
    std::set<QString> at_once = canvas_selection;
    for (const LayerState &clip : clips) {
        const TrackState *track = state.tracks.find(clip.track_id);
        // The end is exclusive: a clip from 1000 to 2000 is under the playhead at 1000 but not at
        // 2000.
        if (clip.visual_enabled_for(track) && clip.start_ms <= state.project_position_ms &&
            clip.end_ms > state.project_position_ms) {
            at_once.insert(clip.layer_id);
        }
    }

    stage(QStringLiteral("素材を復元しています…（%1クリップ）").arg(clips.size()));

    // Source pass: existence once per canonical path, probe information once
    // per source and kind.
    std::map<QString, bool> exists_by_path;
    std::map<SourceKey, RestoreMediaInfo> info_by_source;
    // Runs parallel to clips by index, so clips must not be reordered or removed between the two
    // passes.
    std::vector<QString> canonical(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const LayerState &clip = clips[i];
        if (!is_media_kind(clip.kind) || !has_source_path(clip)) continue;
        canonical[i] = services._canonical_media_path(*clip.path);
        auto found = exists_by_path.find(canonical[i]);
        if (found == exists_by_path.end()) {
            // Paths forced offline are tested first and the disk is not asked about them.
            const bool exists = options.forced_offline_paths.count(canonical[i]) == 0 &&
                                services._source_path_is_file(*clip.path);
            found = exists_by_path.emplace(canonical[i], exists).first;
        }
        // Offline sources and images get no probe information, and their clips are handed on
        // without any.
        if (!found->second || !is_audio_or_video(clip.kind)) continue;
        // The kind is part of the key, so one file used as both audio and video is asked for
        // twice, once for each.
        const SourceKey key{canonical[i], source_kind_for(clip)};
        if (!info_by_source.count(key)) {
            // The first clip with a key is the one the services see; later clips with the same key
            // share its answer.
            info_by_source.emplace(key, services._media_info_for_restore_with_authority(
                                            clip, key.second, options.allow_full_source_duration_migration));
        }
    }
    result.fetched_source_infos = int(info_by_source.size());

    // Creation pass.  The clip map gets its room at once: regrowing it
    // step by step moved every record made so far again and again.
    state.layers.reserve(qsizetype(clips.size()));
    for (std::size_t i = 0; i < clips.size(); ++i) {
        LayerState &clip = clips[i];
        std::optional<bool> exists_override;
        std::optional<VideoInfo> info;
        // The lookup cannot fail: this condition is the same as in the source pass, which entered
        // each such path.
        if (is_media_kind(clip.kind) && has_source_path(clip)) exists_override = exists_by_path.at(canonical[i]);
        if (is_audio_or_video(clip.kind) && has_source_path(clip)) {
            const SourceKey key{canonical[i], source_kind_for(clip)};
            auto shared = info_by_source.find(key);
            if (shared != info_by_source.end()) {
                info = shared->second.info;
                if (shared->second.authoritative) {
                    const std::int64_t probed = shared->second.info.duration_ms;
                    // Must come before the migration, which overwrites source_duration_ms and
                    // would hide the difference. Clips that differ but do not qualify for
                    // migration are listed as well.
                    if (clip.source_duration_ms != probed) result.metadata_updated_ids.append(clip.layer_id);
                    if (options.allow_full_source_duration_migration &&
                        _migrate_restored_full_source_duration(clip, probed, services.source_changed(key))) {
                        result.migrated_ids.append(clip.layer_id);
                        // The migration changed the clip's length, so its fades are normalized
                        // again for the new one.
                        _normalize_state_fades(clip);
                    }
                }
            }
        }
        const bool materialize = !options.lazy_canvas_items || at_once.count(clip.layer_id);
        // Copied first, since the clip is moved into the call below and its id is still needed if
        // no runtime can be made.
        const QString clip_id = clip.layer_id;
        std::optional<LayerState> made =
            services._create_runtime_from_state(std::move(clip), info, materialize, exists_override);
        if (!made) {
            result.dropped_ids.append(clip_id);
            continue;
        }
        if (materialize) result.materialized_ids.insert(made->layer_id);
        const QString made_id = made->layer_id;
        state.layers.insert_or_assign(made_id, std::move(*made));
        // Counts runtimes made, not map entries: two clips with the same id count twice although
        // the later one replaces the earlier.
        ++result.created_count;
    }

    if (!had_tracks) state.tracks.clear();
    if (options.infer_tracks_from_layers) options.infer_tracks_from_layers(state);
    else infer_tracks_from_layers(state);

    // Duration repair after migrated clips.
    if (!result.migrated_ids.isEmpty() && state.sequence_duration_floor_ms == saved_content_end) {
        std::int64_t end = 0;
        for (const auto &[id, layer] : state.layers) end = std::max(end, layer.end_ms);
        state.sequence_duration_floor_ms = end;
    }
    // This covers migrated clips too: a migration requires a duration that differs from the saved
    // one, so each migrated id is also in this list.
    if (!result.metadata_updated_ids.isEmpty()) {
        if (options.autosave_loading_project) result.restore_duration_migrated_since_load = true;
        result.performance_log.append(QStringLiteral("restore-duration-migrated mode=cached full=%1 metadata=%2")
                                          .arg(result.migrated_ids.size())
                                          .arg(result.metadata_updated_ids.size()));
    }
    validate_timeline_state(state);

    // Export queue, or the queue of legacy keep ranges.
    const Json &queue = snapshot.value("export_queue");
    // An empty array is a real, empty queue and does not fall back to the keep ranges; only a
    // missing or non-array value does.
    if (queue.is_array()) {
        int position = 0;
        for (const Json &item : queue) {
            ++position;
            if (item.is_object()) state.export_queue.append(ExportQueueItem::from_dict(item, position));
        }
    } else {
        state.export_queue = queue_from_legacy_keep_ranges(snapshot.value("keep_ranges"), options.queue_default_filename);
    }
    // The keep ranges are derived from the queue in either case, so a snapshot's own ranges do not
    // count when it also has a queue.
    sync_keep_ranges_from_queue(state);

    state.timeline_markers.clear();
    for (const Json &marker : markers_from_snapshot(snapshot.value("markers")))
        state.timeline_markers.push_back(Marker::from_dict(marker));
    // Comes after clips, floor, queue and markers, since it works on all of them; anything added
    // to the state later would miss its adjustments.
    result.duration_plan = recalculate_project_duration(state);

    stage(QStringLiteral("タイムライン表示を再構築しています…"));
    // select_layers: the saved list, or the single primary id when the list
    // is empty; ids of clips that were not rebuilt are left out.
    QStringList chosen = selection.isEmpty() && !primary.isEmpty() ? QStringList{primary} : selection;
    for (const QString &id : chosen) {
        // Keeps the saved order, drops repeats and leaves out clips that could not be made.
        if (state.layers.contains(id) && !result.selection_ids.contains(id)) result.selection_ids.append(id);
    }
    // The primary clip is checked on its own and is not added to selection_ids when the saved list
    // lacks it.
    if (!primary.isEmpty() && state.layers.contains(primary)) result.primary_selection = primary;
    state.selected_layer_ids = result.selection_ids;
    state.selected_layer_id = result.primary_selection;

    stage(QStringLiteral("プレビューを更新しています…"));
    // Read before the move below, after which state no longer holds its clips.
    result.export_enabled = !state.layers.empty();
    result.state = std::move(state);
    return result;
}

}  // namespace

// Both readers only refer to the snapshot, so it must stay alive and unchanged until the call
// returns. When there is no shared form, the plain pointer is used without a test and must be set.
SnapshotRestoreResult restore_project_from_snapshot(const ProjectState &current, SnapshotRef snapshot,
                                                    const SnapshotRestoreOptions &options,
                                                    RestoreSourceServices &services) {
    if (snapshot.shared()) return restore_from(current, SharedSnapshotReader{*snapshot.shared()}, options, services);
    return restore_from(current, PlainSnapshotReader{*snapshot.plain()}, options, services);
}

}  // namespace velmora
