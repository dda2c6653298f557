#include "history/history_diff.h"

#include "core/errors.h"
#include "core/numeric.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace velmora {
namespace {

// Clips or tracks by id, ascending.  The maps point into the snapshot they
// were made from: snapshots are never changed, and copying every clip of a
// large project only to compare it would cost more than the comparison.
using ObjectMap = std::map<std::string, const Json *>;

const Json NULL_JSON = Json(nullptr);

// An id "as text": texts as they are, whole numbers in decimal.
std::string id_text(const Json &value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    if (value.is_number_integer()) return value.dump();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

// Clip map or track map: each object with a non-empty id, a later element
// with the same id replacing an earlier one.
ObjectMap object_map(const Json &snapshot, const char *list_key, const char *id_key) {
    ObjectMap map;
    if (!snapshot.is_object()) return map;
    auto list = snapshot.find(list_key);
    if (list == snapshot.end() || !list->is_array()) return map;
    for (const Json &item : *list) {
        if (!item.is_object()) continue;
        auto id = item.find(id_key);
        if (id == item.end()) continue;
        std::string text = id_text(*id);
        if (text.empty()) continue;
        map[text] = &item;
    }
    return map;
}

const Json &value_or_null(const Json &object, const std::string &key) {
    if (!object.is_object()) return NULL_JSON;
    auto it = object.find(key);
    return it == object.end() ? NULL_JSON : *it;
}

Json field_change(const Json &expected, const Json &target) {
    Json change = Json::object();
    change["expected"] = expected;
    change["target"] = target;
    return change;
}

// Field changes of two objects, keys ascending, ignored names left out.
Json field_changes(const Json &source, const Json &target, const std::set<std::string> &ignored) {
    if (source.size() == target.size()) {
        // Same keys in the same order (the usual case): only the differing
        // keys need sorting.
        bool same_order = true;
        std::vector<std::string> differing;
        auto is = source.begin();
        auto it = target.begin();
        for (; is != source.end(); ++is, ++it) {
            if (is.key() != it.key()) {
                same_order = false;
                break;
            }
            if (!ignored.count(is.key()) && !json_equal(is.value(), it.value())) differing.push_back(is.key());
        }
        if (same_order) {
            std::sort(differing.begin(), differing.end());
            Json changes = Json::object();
            for (const std::string &key : differing) changes[key] = field_change(source[key], target[key]);
            return changes;
        }
    }
    std::set<std::string> keys;
    for (auto it = source.begin(); it != source.end(); ++it) keys.insert(it.key());
    for (auto it = target.begin(); it != target.end(); ++it) keys.insert(it.key());
    Json changes = Json::object();
    for (const std::string &key : keys) {
        if (ignored.count(key)) continue;
        const Json &a = value_or_null(source, key);
        const Json &b = value_or_null(target, key);
        if (!json_equal(a, b)) changes[key] = field_change(a, b);
    }
    return changes;
}

template <typename Map>
Json sorted_ids(const Map &map) {
    Json ids = Json::array();
    for (const auto &entry : map) ids.push_back(entry.first);
    return ids;
}

std::int64_t duration_value(const Json &value) {
    if (value.is_number_integer()) return std::max<std::int64_t>(0, value.get<std::int64_t>());
    if (value.is_number_unsigned()) return saturate_int64(i128(value.get<std::uint64_t>()));
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d)) return 0;
        return std::max<std::int64_t>(0, saturating_int64(d));
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    return 0;
}

std::vector<std::string> project_field_names(const std::vector<std::string> &patchable) {
    std::vector<std::string> names{"sequence", "sequence_duration_ms"};
    std::set<std::string> extra(patchable.begin(), patchable.end());
    for (const std::string &name : extra) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

Json selection_or_default(const Json &snapshot, const char *key, const Json &fallback) {
    if (!snapshot.is_object()) return fallback;
    auto it = snapshot.find(key);
    return it == snapshot.end() ? fallback : *it;
}

// A patch from `source` to `target` (both snapshots), with `source_layers`/
// `target_layers` as their clip maps (targeted builders pass partial maps).
struct PatchParts {
    Json expected_layer_ids = Json::array();
    Json target_layer_ids = Json::array();
    Json expected_track_ids = Json::array();
    Json target_track_ids = Json::array();
    Json project_fields = Json::object();
    Json sequence_duration_ms = 0;
    Json selected_layer_id = nullptr;
    Json selected_layer_ids = Json::array();
    Json layers = Json::object();
    Json added_layers = Json::object();
    Json removed_layers = Json::object();
    Json tracks = Json::object();
    Json added_tracks = Json::object();
    Json removed_tracks = Json::object();

    Json to_json() const {
        Json patch = Json::object();
        patch["expected_layer_ids"] = expected_layer_ids;
        patch["target_layer_ids"] = target_layer_ids;
        patch["expected_track_ids"] = expected_track_ids;
        patch["target_track_ids"] = target_track_ids;
        patch["project_fields"] = project_fields;
        patch["sequence_duration_ms"] = sequence_duration_ms;
        patch["selected_layer_id"] = selected_layer_id;
        patch["selected_layer_ids"] = selected_layer_ids;
        patch["layers"] = layers;
        patch["added_layers"] = added_layers;
        patch["removed_layers"] = removed_layers;
        patch["tracks"] = tracks;
        patch["added_tracks"] = added_tracks;
        patch["removed_tracks"] = removed_tracks;
        return patch;
    }
};

void set_target_state(PatchParts &parts, const Json &target) {
    parts.sequence_duration_ms = duration_value(value_or_null(target, "sequence_duration_ms"));
    parts.selected_layer_id = value_or_null(target, "selected_layer_id");
    parts.selected_layer_ids = selection_or_default(target, "selected_layer_ids", Json::array());
}

void diff_maps(const ObjectMap &source, const ObjectMap &target, const std::set<std::string> &ignored,
               Json &changed, Json &added, Json &removed) {
    for (const auto &[id, object] : source) {
        auto other = target.find(id);
        if (other == target.end()) {
            removed[id] = *object;
            continue;
        }
        Json fields = field_changes(*object, *other->second, ignored);
        if (!fields.empty()) {
            Json change = Json::object();
            change["fields"] = std::move(fields);
            changed[id] = std::move(change);
        }
    }
    for (const auto &[id, object] : target) {
        if (!source.count(id)) added[id] = *object;
    }
}

Json build_patch(const Json &source, const Json &target, const HistoryBuildOptions &options) {
    const ObjectMap source_layers = object_map(source, "layers", "layer_id");
    const ObjectMap target_layers = object_map(target, "layers", "layer_id");
    const ObjectMap source_tracks = object_map(source, "tracks", "track_id");
    const ObjectMap target_tracks = object_map(target, "tracks", "track_id");
    PatchParts parts;
    parts.expected_layer_ids = sorted_ids(source_layers);
    parts.target_layer_ids = sorted_ids(target_layers);
    parts.expected_track_ids = sorted_ids(source_tracks);
    parts.target_track_ids = sorted_ids(target_tracks);
    diff_maps(source_layers, target_layers, options.ignored_layer_fields, parts.layers, parts.added_layers,
              parts.removed_layers);
    diff_maps(source_tracks, target_tracks, options.ignored_track_fields, parts.tracks, parts.added_tracks,
              parts.removed_tracks);
    for (const std::string &name : project_field_names(options.patchable_project_fields)) {
        const Json &a = value_or_null(source, name);
        const Json &b = value_or_null(target, name);
        if (!json_equal(a, b)) parts.project_fields[name] = field_change(a, b);
    }
    set_target_state(parts, target);
    return parts.to_json();
}

HistoryCommand snapshot_command(const QString &label, const Json &before, const Json &after) {
    return HistoryCommand{label, HISTORY_MODE_SNAPSHOT, before, after, 0, 0};
}

const char *const NON_PATCHABLE_SECTIONS[] = {"canvas", "export_queue", "keep_ranges", "markers"};

// A copy of `base` with the given selection and duration applied.
Json with_selection(Json snapshot, const HistorySelection &selection) {
    if (!snapshot.is_object()) return snapshot;
    if (selection.selected_layer_id) snapshot["selected_layer_id"] = *selection.selected_layer_id;
    if (selection.selected_layer_ids) snapshot["selected_layer_ids"] = *selection.selected_layer_ids;
    if (selection.sequence_duration_ms) snapshot["sequence_duration_ms"] = duration_value(*selection.sequence_duration_ms);
    return snapshot;
}

std::int64_t int_or(const Json &object, const char *key, std::int64_t missing, std::int64_t null_value) {
    auto it = object.find(key);
    if (it == object.end()) return missing;
    const Json &v = *it;
    if (v.is_null()) return null_value;
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) return saturate_int64(i128(v.get<std::uint64_t>()));
    if (v.is_number_float()) return saturating_int64(v.get<double>());
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        bool ok = false;
        const qlonglong n = QString::fromStdString(v.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : missing;
    }
    return missing;
}

// Clips ordered by z_index, then start_ms, then layer_id.
void sort_layers(std::vector<Json> &layers) {
    std::stable_sort(layers.begin(), layers.end(), [](const Json &a, const Json &b) {
        const auto za = int_or(a, "z_index", 0, 0), zb = int_or(b, "z_index", 0, 0);
        if (za != zb) return za < zb;
        const auto sa = int_or(a, "start_ms", 0, 0), sb = int_or(b, "start_ms", 0, 0);
        if (sa != sb) return sa < sb;
        return id_text(value_or_null(a, "layer_id")) < id_text(value_or_null(b, "layer_id"));
    });
}

// A copy of a snapshot's top level in which the listed sections are null
// placeholders (keeping their place), for callers that rebuild them anyway.
Json copy_top_level_without(const Json &snapshot, std::initializer_list<const char *> rebuilt) {
    Json copy = Json::object();
    for (auto it = snapshot.begin(); it != snapshot.end(); ++it) {
        bool skip = false;
        for (const char *key : rebuilt) skip = skip || it.key() == key;
        copy[it.key()] = skip ? Json(nullptr) : it.value();
    }
    return copy;
}

Json to_array(std::vector<Json> &&items) {
    Json array = Json::array();
    array.get_ref<Json::array_t &>().reserve(items.size());
    for (Json &item : items) array.push_back(std::move(item));
    items.clear();
    return array;
}

void require_same_source(const Json &base_clip, const Json &clip) {
    if (!json_equal(value_or_null(base_clip, "kind"), value_or_null(clip, "kind")) ||
        !json_equal(value_or_null(base_clip, "path"), value_or_null(clip, "path"))) {
        throw ValueError("history layer source cannot change in a targeted step");
    }
}

Json ids_of(const std::map<std::string, Json> &map) { return sorted_ids(map); }

}  // namespace

std::set<std::string> snapshot_layer_ids(const Json &snapshot) {
    std::set<std::string> ids;
    for (const auto &entry : object_map(snapshot, "layers", "layer_id")) ids.insert(entry.first);
    return ids;
}

std::set<std::string> snapshot_track_ids(const Json &snapshot) {
    std::set<std::string> ids;
    for (const auto &entry : object_map(snapshot, "tracks", "track_id")) ids.insert(entry.first);
    return ids;
}

HistoryCommand build_history_command(const QString &label, const Json &before, const Json &after,
                                     const HistoryBuildOptions &options) {
    if (options.force_snapshot) return snapshot_command(label, before, after);
    std::set<std::string> patchable(options.patchable_project_fields.begin(), options.patchable_project_fields.end());
    for (const char *section : NON_PATCHABLE_SECTIONS) {
        if (patchable.count(section)) continue;
        if (!json_equal(value_or_null(before, section), value_or_null(after, section))) {
            return snapshot_command(label, before, after);
        }
    }

    const ObjectMap before_layers = object_map(before, "layers", "layer_id");
    const ObjectMap after_layers = object_map(after, "layers", "layer_id");
    const ObjectMap before_tracks = object_map(before, "tracks", "track_id");
    const ObjectMap after_tracks = object_map(after, "tracks", "track_id");

    bool compatible = true;
    std::int64_t changed_layers = 0;
    for (const auto &[id, object] : before_layers) {
        auto other = after_layers.find(id);
        if (other == after_layers.end()) continue;
        if (!json_equal(value_or_null(*object, "kind"), value_or_null(*other->second, "kind")) ||
            !json_equal(value_or_null(*object, "path"), value_or_null(*other->second, "path"))) {
            compatible = false;
            break;
        }
        if (json_equal(*object, *other->second)) continue;
        if (!field_changes(*object, *other->second, options.ignored_layer_fields).empty()) ++changed_layers;
    }
    std::int64_t structural_layers = 0;
    for (const auto &entry : after_layers) structural_layers += before_layers.count(entry.first) ? 0 : 1;
    for (const auto &entry : before_layers) structural_layers += after_layers.count(entry.first) ? 0 : 1;
    changed_layers += structural_layers;

    std::int64_t changed_tracks = 0, structural_tracks = 0;
    for (const auto &[id, object] : before_tracks) {
        auto other = after_tracks.find(id);
        if (other == after_tracks.end()) {
            ++structural_tracks;
        } else if (!field_changes(*object, *other->second, options.ignored_track_fields).empty()) {
            ++changed_tracks;
        }
    }
    for (const auto &entry : after_tracks) structural_tracks += before_tracks.count(entry.first) ? 0 : 1;
    changed_tracks += structural_tracks;

    bool project_change = false;
    for (const std::string &name : project_field_names(options.patchable_project_fields)) {
        if (!json_equal(value_or_null(before, name), value_or_null(after, name))) project_change = true;
    }

    const bool patch_step = compatible && (changed_layers > 0 || changed_tracks > 0 || project_change) &&
                            changed_layers <= std::max(1, options.max_diff_layers) &&
                            changed_tracks <= std::max(1, options.max_diff_tracks) &&
                            structural_layers <= std::max(0, options.max_structural_layers) &&
                            structural_tracks <= std::max(0, options.max_structural_tracks);
    if (!patch_step) return snapshot_command(label, before, after);

    HistoryCommand command;
    command.label = label;
    command.mode = (structural_layers > 0 || structural_tracks > 0) ? HISTORY_MODE_STRUCTURAL : HISTORY_MODE_DIFF;
    command.undo_payload = build_patch(after, before, options);
    command.redo_payload = build_patch(before, after, options);
    command.changed_layer_count = changed_layers;
    command.changed_track_count = changed_tracks;
    return command;
}

std::pair<std::optional<HistoryCommand>, Json> build_targeted_layer_history_command(
    const QString &label, const Json &base, const std::vector<std::pair<std::string, Json>> &layers,
    const HistorySelection &selection) {
    // Index the base clips by id, remembering each one's list position.
    std::map<std::string, std::size_t> positions;
    std::vector<Json> after_list;
    if (base.is_object()) {
        auto list = base.find("layers");
        if (list != base.end() && list->is_array()) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const Json &item = (*list)[i];
                after_list.push_back(item);
                if (!item.is_object()) continue;
                std::string id = id_text(value_or_null(item, "layer_id"));
                if (!id.empty()) positions[id] = i;
            }
        }
    }

    std::map<std::string, Json> before_changed, after_changed;
    for (const auto &[id, clip] : layers) {
        auto position = positions.find(id);
        if (position == positions.end() || !clip.is_object()) continue;
        const Json &base_clip = after_list[position->second];
        require_same_source(base_clip, clip);
        if (json_equal(base_clip, clip)) continue;
        before_changed[id] = base_clip;
        after_changed[id] = clip;
        after_list[position->second] = clip;
    }

    Json after;
    if (base.is_object() && base.contains("layers")) {
        after = copy_top_level_without(base, {"layers"});
        after["layers"] = to_array(std::move(after_list));
    } else {
        after = base;
    }
    after = with_selection(std::move(after), selection);
    if (after_changed.empty()) return {std::nullopt, std::move(after)};

    const Json layer_ids = sorted_ids(object_map(base, "layers", "layer_id"));
    const Json track_ids = sorted_ids(object_map(base, "tracks", "track_id"));
    auto make_patch = [&](const std::map<std::string, Json> &from, const std::map<std::string, Json> &to,
                          const Json &state) {
        PatchParts parts;
        parts.expected_layer_ids = layer_ids;
        parts.target_layer_ids = layer_ids;
        parts.expected_track_ids = track_ids;
        parts.target_track_ids = track_ids;
        for (const auto &[id, object] : from) {
            Json change = Json::object();
            change["fields"] = field_changes(object, to.at(id), {});
            parts.layers[id] = std::move(change);
        }
        set_target_state(parts, state);
        return parts.to_json();
    };
    HistoryCommand command;
    command.label = label;
    command.mode = HISTORY_MODE_DIFF;
    command.redo_payload = make_patch(before_changed, after_changed, after);
    command.undo_payload = make_patch(after_changed, before_changed, base);
    command.changed_layer_count = static_cast<std::int64_t>(after_changed.size());
    command.changed_track_count = 0;
    return {std::move(command), std::move(after)};
}

std::pair<std::optional<HistoryCommand>, Json> build_targeted_structural_layer_history_command(
    const QString &label, const Json &base, const std::vector<std::pair<std::string, Json>> &changed_layers,
    const std::vector<std::pair<std::string, Json>> &added_layers, const std::vector<std::string> &removed_layer_ids,
    const HistorySelection &selection) {
    if (!base.is_object()) throw ValueError("history base snapshot must be a dictionary");
    const ObjectMap base_layers = object_map(base, "layers", "layer_id");
    const std::set<std::string> removed(removed_layer_ids.begin(), removed_layer_ids.end());

    std::map<std::string, Json> changed_before, changed_after;
    for (const auto &[id, clip] : changed_layers) {
        auto base_clip = base_layers.find(id);
        if (base_clip == base_layers.end()) throw ValueError("history changed layer is missing: " + id);
        if (!clip.is_object() || removed.count(id) || id_text(value_or_null(clip, "layer_id")) != id) {
            throw ValueError("invalid history changed layer: " + id);
        }
        require_same_source(*base_clip->second, clip);
        if (json_equal(*base_clip->second, clip)) continue;
        changed_before[id] = *base_clip->second;
        changed_after[id] = clip;
    }
    std::map<std::string, Json> added;
    for (const auto &[id, clip] : added_layers) {
        if (id.empty() || !clip.is_object() || base_layers.count(id) || removed.count(id) ||
            id_text(value_or_null(clip, "layer_id")) != id) {
            throw ValueError("invalid added layer: " + id);
        }
        added[id] = clip;
    }
    std::map<std::string, Json> removed_objects;
    for (const std::string &id : removed) {
        auto base_clip = base_layers.find(id);
        if (base_clip == base_layers.end()) throw ValueError("history removed layer is missing: " + id);
        removed_objects[id] = *base_clip->second;
    }

    if (changed_after.empty() && added.empty() && removed_objects.empty()) {
        return {std::nullopt, with_selection(base, selection)};
    }

    std::map<std::string, Json> after_map;
    for (const auto &[id, clip] : base_layers) {
        if (removed.count(id)) continue;
        auto changed = changed_after.find(id);
        after_map[id] = changed == changed_after.end() ? *clip : changed->second;
    }
    for (const auto &[id, clip] : added) after_map[id] = clip;
    std::vector<Json> after_list;
    for (const auto &entry : after_map) after_list.push_back(entry.second);
    sort_layers(after_list);
    Json after = copy_top_level_without(base, {"layers"});
    after["layers"] = to_array(std::move(after_list));
    after = with_selection(std::move(after), selection);

    const Json base_ids = sorted_ids(base_layers);
    const Json after_ids = ids_of(after_map);
    const Json track_ids = sorted_ids(object_map(base, "tracks", "track_id"));

    PatchParts redo;
    redo.expected_layer_ids = base_ids;
    redo.target_layer_ids = after_ids;
    redo.expected_track_ids = track_ids;
    redo.target_track_ids = track_ids;
    for (const auto &[id, object] : changed_before) {
        Json change = Json::object();
        change["fields"] = field_changes(object, changed_after.at(id), {});
        redo.layers[id] = std::move(change);
    }
    for (const auto &[id, clip] : added) redo.added_layers[id] = clip;
    for (const auto &[id, clip] : removed_objects) redo.removed_layers[id] = clip;
    set_target_state(redo, after);

    PatchParts undo;
    undo.expected_layer_ids = after_ids;
    undo.target_layer_ids = base_ids;
    undo.expected_track_ids = track_ids;
    undo.target_track_ids = track_ids;
    for (const auto &[id, object] : changed_after) {
        Json change = Json::object();
        change["fields"] = field_changes(object, changed_before.at(id), {});
        undo.layers[id] = std::move(change);
    }
    for (const auto &[id, clip] : removed_objects) undo.added_layers[id] = clip;
    for (const auto &[id, clip] : added) undo.removed_layers[id] = clip;
    set_target_state(undo, base);

    HistoryCommand command;
    command.label = label;
    command.mode = HISTORY_MODE_STRUCTURAL;
    command.redo_payload = redo.to_json();
    command.undo_payload = undo.to_json();
    command.changed_layer_count =
        static_cast<std::int64_t>(changed_after.size() + added.size() + removed_objects.size());
    command.changed_track_count = 0;
    return {std::move(command), std::move(after)};
}

namespace {

// Objects replaced or added while a patch is applied; the maps point into
// it (a deque keeps its elements in place as it grows).
using OwnedObjects = std::deque<Json>;

void apply_object_changes(ObjectMap &objects, OwnedObjects &owned, const Json &changes) {
    if (!changes.is_object()) throw ValueError("history object changes must be a dictionary");
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const std::string &id = it.key();
        const Json &change = it.value();
        auto current = objects.find(id);
        if (current == objects.end() || !change.is_object()) throw ValueError("history object is missing: " + id);
        auto fields = change.find("fields");
        if (fields != change.end()) {
            Json updated = *current->second;
            if (!fields->is_object()) throw ValueError("invalid history field: " + id + "/");
            for (auto f = fields->begin(); f != fields->end(); ++f) {
                const Json &fc = f.value();
                if (!fc.is_object() || !fc.contains("expected") || !fc.contains("target")) {
                    throw ValueError("invalid history field: " + id + "/" + f.key());
                }
                if (!json_equal(value_or_null(updated, f.key()), fc["expected"])) {
                    throw ValueError("history snapshot field mismatch: " + id + "/" + f.key());
                }
                updated[f.key()] = fc["target"];
            }
            owned.push_back(std::move(updated));
            current->second = &owned.back();
        } else {
            const Json &expected = value_or_null(change, "expected");
            const Json &target = value_or_null(change, "target");
            if (!expected.is_object() || !target.is_object() || !json_equal(*current->second, expected)) {
                throw ValueError("invalid history object target: " + id);
            }
            current->second = &target;  // the patch outlives the application
        }
    }
}

void apply_structure(ObjectMap &objects, const Json &removed, const Json &added, const std::string &removed_text,
                     const std::string &added_text) {
    for (auto it = removed.begin(); it != removed.end(); ++it) {
        auto current = objects.find(it.key());
        if (current == objects.end() || !json_equal(*current->second, it.value())) {
            throw ValueError(removed_text + it.key());
        }
        objects.erase(current);
    }
    for (auto it = added.begin(); it != added.end(); ++it) {
        if (objects.count(it.key()) || !it.value().is_object()) throw ValueError(added_text + it.key());
        objects[it.key()] = &it.value();  // the patch outlives the application
    }
}

bool ids_match(const ObjectMap &objects, const Json &patch, const char *key) {
    auto ids = patch.find(key);
    if (ids == patch.end()) return true;  // default: the ids at hand
    if (!ids->is_array()) return false;
    std::set<std::string> wanted;
    for (const Json &id : *ids) wanted.insert(id_text(id));
    if (wanted.size() != ids->size() || wanted.size() != objects.size()) return false;
    for (const auto &entry : objects) {
        if (!wanted.count(entry.first)) return false;
    }
    return true;
}

const Json &section(const Json &patch, const char *key, const Json &fallback) {
    auto it = patch.find(key);
    return it == patch.end() ? fallback : *it;
}

}  // namespace

Json apply_history_patch_to_snapshot(const Json &base, const Json &patch) {
    if (!base.is_object() || !patch.is_object()) throw ValueError("history snapshot/patch must be dictionaries");
    ObjectMap layers = object_map(base, "layers", "layer_id");
    ObjectMap tracks = object_map(base, "tracks", "track_id");
    if (!ids_match(layers, patch, "expected_layer_ids")) throw ValueError("history snapshot layer topology mismatch");
    if (!ids_match(tracks, patch, "expected_track_ids")) throw ValueError("history snapshot track topology mismatch");

    static const Json EMPTY_OBJECT = Json::object();
    OwnedObjects owned;
    apply_object_changes(layers, owned, section(patch, "layers", EMPTY_OBJECT));
    apply_object_changes(tracks, owned, section(patch, "tracks", EMPTY_OBJECT));

    const Json &removed_layers = section(patch, "removed_layers", EMPTY_OBJECT);
    const Json &added_layers = section(patch, "added_layers", EMPTY_OBJECT);
    const Json &removed_tracks = section(patch, "removed_tracks", EMPTY_OBJECT);
    const Json &added_tracks = section(patch, "added_tracks", EMPTY_OBJECT);
    for (const Json *payload : {&removed_layers, &added_layers, &removed_tracks, &added_tracks}) {
        if (!payload->is_object()) throw ValueError("history structural payload must be a dictionary");
    }
    apply_structure(layers, removed_layers, added_layers, "history removed layer mismatch: ", "invalid added layer: ");
    apply_structure(tracks, removed_tracks, added_tracks, "history removed track mismatch: ", "invalid added track: ");

    if (!ids_match(layers, patch, "target_layer_ids")) throw ValueError("history target layer topology mismatch");
    if (!ids_match(tracks, patch, "target_track_ids")) throw ValueError("history target track topology mismatch");

    // The result takes every top-level value of the base; the clip and track
    // lists are rebuilt below, so they are not copied here.
    Json result = copy_top_level_without(base, {"layers", "tracks"});
    const Json &project_fields = section(patch, "project_fields", EMPTY_OBJECT);
    if (!project_fields.is_object()) throw ValueError("history project fields must be a dictionary");
    for (auto it = project_fields.begin(); it != project_fields.end(); ++it) {
        const Json &fc = it.value();
        if (!fc.is_object() || !fc.contains("expected") || !fc.contains("target")) {
            throw ValueError("invalid history project field: " + it.key());
        }
        if (!json_equal(value_or_null(result, it.key()), fc["expected"])) {
            throw ValueError("history project field mismatch: " + it.key());
        }
        result[it.key()] = fc["target"];
    }

    result["sequence_duration_ms"] =
        duration_value(section(patch, "sequence_duration_ms", value_or_null(base, "sequence_duration_ms")));
    result["selected_layer_id"] = section(patch, "selected_layer_id", NULL_JSON);
    static const Json EMPTY_ARRAY = Json::array();
    const Json &selection = section(patch, "selected_layer_ids", EMPTY_ARRAY);
    result["selected_layer_ids"] = selection.is_null() ? Json::array() : selection;

    // Stacking: a clip's z_index is its track's position from the bottom.
    std::vector<std::pair<std::string, const Json *>> track_list(tracks.begin(), tracks.end());
    std::stable_sort(track_list.begin(), track_list.end(), [](const auto &a, const auto &b) {
        const auto oa = int_or(*a.second, "order", 0, 0), ob = int_or(*b.second, "order", 0, 0);
        if (oa != ob) return oa < ob;
        return a.first < b.first;
    });
    std::map<std::string, std::int64_t> track_position;
    for (std::size_t i = 0; i < track_list.size(); ++i) track_position[track_list[i].first] = std::int64_t(i);
    std::vector<Json> layer_list;
    layer_list.reserve(layers.size());
    for (const auto &[id, clip] : layers) {
        layer_list.push_back(*clip);
        auto position = track_position.find(id_text(value_or_null(*clip, "track_id")));
        if (position != track_position.end() && int_or(*clip, "z_index", -1, 0) != position->second) {
            layer_list.back()["z_index"] = position->second;
        }
    }
    sort_layers(layer_list);
    // Top track first: order descending, equal orders by id ascending.
    std::vector<Json> tracks_sorted;
    for (const auto &entry : track_list) tracks_sorted.push_back(*entry.second);
    std::stable_sort(tracks_sorted.begin(), tracks_sorted.end(), [](const Json &a, const Json &b) {
        const auto oa = int_or(a, "order", 0, 0), ob = int_or(b, "order", 0, 0);
        if (oa != ob) return oa > ob;
        return id_text(value_or_null(a, "track_id")) < id_text(value_or_null(b, "track_id"));
    });
    result["tracks"] = to_array(std::move(tracks_sorted));
    result["layers"] = to_array(std::move(layer_list));
    return result;
}

}  // namespace velmora
