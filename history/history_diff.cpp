/*
 * Builds undo and redo steps from two editable project snapshots, or from a base snapshot and a
 * few edited clips, and applies their patches back to a snapshot. A step holds either two whole
 * snapshots or a pair of patches, one per direction, in which each changed field carries an
 * expected and a target value. Application checks ids and expected values first, so a patch is
 * refused on a state it was not made for. Clips and tracks are shared pointers, so equal pointers
 * settle a comparison early. Snapshots marked canonical (tracks and clips sorted, clips stacked by
 * track) take shorter roads that must give the same result as the general ones.
 */
#include "history/history_diff.h"

#include "core/errors.h"
#include "core/numeric.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace velmora {
namespace {

// Clips or tracks by id, ascending.  The objects are the snapshot's own
// shared values: snapshots are never changed, and copying every clip of a
// large project only to compare it would cost more than the comparison.
using ObjectMap = std::map<std::string, SharedJson>;

// One lasting null, so that value_or_null and section can hand out a reference even when there is
// nothing to refer to.
const Json NULL_JSON = Json(nullptr);

std::string id_text(const Json &value) { return json_id_text(value); }

// Clip map or track map: each object with a non-empty id, a later element
// with the same id replacing an earlier one.
ObjectMap object_map(const SharedJsonList *list, const char *id_key) {
    // An element that is not an object, or whose id gives an empty text, does not enter the map.
    // Such elements are therefore neither compared nor counted by the code that works on these
    // maps, and a null list simply gives an empty map.
    ObjectMap map;
    if (!list) return map;
    for (const SharedJson &item : *list) {
        if (!item->is_object()) continue;
        auto id = item->find(id_key);
        if (id == item->end()) continue;
        std::string text = id_text(*id);
        if (text.empty()) continue;
        // Stores the pointer, not a copy. The pointer comparisons in diff_maps and
        // build_history_command depend on this: two snapshots that share a clip also share its
        // address.
        map[text] = item;
    }
    return map;
}

ObjectMap layer_map(const EditableSnapshot &snapshot) { return object_map(snapshot.layers(), "layer_id"); }
ObjectMap track_map(const EditableSnapshot &snapshot) { return object_map(snapshot.tracks(), "track_id"); }

// The reference points into `object` or at NULL_JSON, so it must not outlive `object`. A missing
// key and a key holding null look the same to callers, which is why a field that goes from missing
// to null is not a change.
const Json &value_or_null(const Json &object, const std::string &key) {
    if (!object.is_object()) return NULL_JSON;
    auto it = object.find(key);
    return it == object.end() ? NULL_JSON : *it;
}

// The pair that application works with: "expected" is compared with the current value before
// anything is written, and "target" is the value then written. Swapping source and target gives
// the reverse change.
Json field_change(const Json &expected, const Json &target) {
    Json change = Json::object();
    change["expected"] = expected;
    change["target"] = target;
    return change;
}

// Field changes of two objects, keys ascending, ignored names left out.
Json field_changes(const Json &source, const Json &target, const std::set<std::string> &ignored) {
    // The short road walks both objects side by side, which needs equal sizes so that `it` cannot
    // run past the end of the target.
    if (source.size() == target.size()) {
        // Same keys in the same order (the usual case): only the differing
        // keys need sorting.
        bool same_order = true;
        std::vector<std::string> differing;
        auto is = source.begin();
        auto it = target.begin();
        for (; is != source.end(); ++is, ++it) {
            // At the first key that differs the walk is given up and `differing` is dropped
            // unused, and the set of keys below starts afresh. For keys a, b against b, a it stops
            // at the first pair.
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
    // The union of both key sets, so that a field present on one side alone is found too. It is
    // recorded with null for the side that lacks it. The set also gives the ascending order that
    // the sort gives on the short road.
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

// Reduces any JSON value to a duration of zero or more. Negative numbers become 0, so -5 gives 0;
// infinite and not-a-number values also give 0, as do null, strings, arrays and objects. True
// counts as 1.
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

// The two sequence fields come first, whether or not the caller lists them. The others follow
// sorted and without repeats, so {"title", "canvas", "sequence"} gives sequence,
// sequence_duration_ms, canvas, title. build_history_command and build_patch both use this list,
// so a change that counts towards a step is also written to it.
std::vector<std::string> project_field_names(const std::vector<std::string> &patchable) {
    std::vector<std::string> names{"sequence", "sequence_duration_ms"};
    std::set<std::string> extra(patchable.begin(), patchable.end());
    for (const std::string &name : extra) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

// The parts of a patch from a source state to a target state, in the order
// of the written form.
struct PatchParts {
    SharedJson expected_layer_ids;
    SharedJson target_layer_ids;
    SharedJson expected_track_ids;
    SharedJson target_track_ids;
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

    // Moves every part out, so it is to be called once, after the last part has been filled in.
    HistoryPatch take() {
        HistoryPatch patch;
        patch.expected_layer_ids = std::move(expected_layer_ids);
        patch.target_layer_ids = std::move(target_layer_ids);
        patch.expected_track_ids = std::move(expected_track_ids);
        patch.target_track_ids = std::move(target_track_ids);
        Json &body = patch.body;
        body["project_fields"] = std::move(project_fields);
        body["sequence_duration_ms"] = std::move(sequence_duration_ms);
        body["selected_layer_id"] = std::move(selected_layer_id);
        body["selected_layer_ids"] = std::move(selected_layer_ids);
        body["layers"] = std::move(layers);
        body["added_layers"] = std::move(added_layers);
        body["removed_layers"] = std::move(removed_layers);
        body["tracks"] = std::move(tracks);
        body["added_tracks"] = std::move(added_tracks);
        body["removed_tracks"] = std::move(removed_tracks);
        return patch;
    }
};

// These three values are plain targets with no expected counterpart: application writes them
// without checking what the base held. That is why a redo patch takes them from the after state
// and an undo patch from the state before the step.
void set_target_state(PatchParts &parts, const EditableSnapshot &target) {
    parts.sequence_duration_ms = duration_value(target.value("sequence_duration_ms"));
    parts.selected_layer_id = target.value("selected_layer_id");
    parts.selected_layer_ids = target.contains("selected_layer_ids") ? target.value("selected_layer_ids") : Json::array();
}

// Wraps the changes in the "fields" form that apply_object_changes reads. Unlike diff_maps it
// returns an entry even when no field differs, so its callers pass pairs already known to be
// unequal.
Json object_change(const Json &source, const Json &target, const std::set<std::string> &ignored) {
    Json change = Json::object();
    change["fields"] = field_changes(source, target, ignored);
    return change;
}

// Splits the difference of two maps three ways: ids in the source alone go to `removed`, ids in
// the target alone to `added`, and ids in both to `changed` if a field outside `ignored` differs.
// For a source {a, b} and a target {b', c}, a is removed, b is changed and c is added.
void diff_maps(const ObjectMap &source, const ObjectMap &target, const std::set<std::string> &ignored,
               Json &changed, Json &added, Json &removed) {
    for (const auto &[id, object] : source) {
        auto other = target.find(id);
        if (other == target.end()) {
            // Removed objects are stored whole, because application compares them with the current
            // object before erasing it.
            removed[id] = *object;
            continue;
        }
        if (other->second == object) continue;  // the same shared object
        Json fields = field_changes(*object, *other->second, ignored);
        // A pair that differs in ignored fields alone gives no entry, so the patch does not
        // mention it.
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

// Describes one direction, from `source` to `target`. A step with both directions calls it twice
// with the snapshots swapped, so what is added in one patch is removed in the other.
HistoryPatch build_patch(const EditableSnapshot &source, const EditableSnapshot &target,
                         const HistoryBuildOptions &options) {
    const ObjectMap source_layers = layer_map(source);
    const ObjectMap target_layers = layer_map(target);
    const ObjectMap source_tracks = track_map(source);
    const ObjectMap target_tracks = track_map(target);
    PatchParts parts;
    parts.expected_layer_ids = source.layer_id_list();
    parts.target_layer_ids = target.layer_id_list();
    parts.expected_track_ids = source.track_id_list();
    parts.target_track_ids = target.track_id_list();
    diff_maps(source_layers, target_layers, options.ignored_layer_fields, parts.layers, parts.added_layers,
              parts.removed_layers);
    diff_maps(source_tracks, target_tracks, options.ignored_track_fields, parts.tracks, parts.added_tracks,
              parts.removed_tracks);
    for (const std::string &name : project_field_names(options.patchable_project_fields)) {
        const Json &a = source.value(name);
        const Json &b = target.value(name);
        if (!json_equal(a, b)) parts.project_fields[name] = field_change(a, b);
    }
    // The duration can thus appear twice in a patch: as a checked change among the project fields
    // and as this plain value, clamped to zero or more. Application writes the plain one last.
    set_target_state(parts, target);
    return parts.take();
}

HistoryCommand snapshot_command(const QString &label, const EditableSnapshot &before, const EditableSnapshot &after) {
    HistoryCommand command{label, HISTORY_MODE_SNAPSHOT};
    // Copies of the top level; the clips and tracks are shared.
    command.undo_snapshot = make_snapshot(before);
    command.redo_snapshot = make_snapshot(after);
    return command;
}

// A difference in one of these sections makes build_history_command fall back to whole snapshots,
// unless the caller names the section as patchable. In that case it is carried as a project field
// instead.
const char *const NON_PATCHABLE_SECTIONS[] = {"canvas", "export_queue", "keep_ranges", "markers"};

// A copy of `snapshot` with the given selection and duration applied.
EditableSnapshot with_selection(EditableSnapshot snapshot, const HistorySelection &selection) {
    if (!snapshot.is_object()) return snapshot;
    if (selection.selected_layer_id) snapshot.set("selected_layer_id", *selection.selected_layer_id);
    if (selection.selected_layer_ids) snapshot.set("selected_layer_ids", *selection.selected_layer_ids);
    if (selection.sequence_duration_ms) {
        snapshot.set("sequence_duration_ms", duration_value(*selection.sequence_duration_ms));
    }
    return snapshot;
}

// Keeps "no usable value" and "null" apart: a missing key, an unreadable string, an array or an
// object gives `missing`, while an explicit null gives `null_value`. The string " 12 " gives 12
// and "abc" gives `missing`. stacked_right relies on the difference by passing -1 and 0.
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

// Clips ordered by z_index, then start_ms, then layer_id.  The keys are read
// once per clip, not on every comparison.
void sort_layers(std::vector<SharedJson> &layers) {
    struct Keyed {
        std::int64_t z;
        std::int64_t start;
        std::string id;
        SharedJson clip;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(layers.size());
    for (SharedJson &clip : layers) {
        // Braced initialisers are evaluated from left to right, so the three keys are read before
        // the last one moves the pointer out of `clip`. With the move placed earlier, the reads
        // would go through an empty pointer.
        keyed.push_back({int_or(*clip, "z_index", 0, 0), int_or(*clip, "start_ms", 0, 0),
                         id_text(value_or_null(*clip, "layer_id")), std::move(clip)});
    }
    // This order is repeated in clip_before and in ClipKey. The three have to agree, or a list
    // sorted by one would fail the order checks or the insertion done with another.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.start != b.start) return a.start < b.start;
        return a.id < b.id;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) layers[i] = std::move(keyed[i].clip);
}

// Whether two clip objects keep the same id, stacking, start and track.
bool same_place(const Json &a, const Json &b) {
    for (const char *key : {"layer_id", "z_index", "start_ms", "track_id"}) {
        if (!json_equal(value_or_null(a, key), value_or_null(b, key))) return false;
    }
    return true;
}

// A targeted step may change a clip's fields but not what it plays: a different "kind" or "path"
// throws, with a missing key counting as null. build_history_command meets the same case by
// falling back to whole snapshots.
void require_same_source(const Json &base_clip, const Json &clip) {
    if (!json_equal(value_or_null(base_clip, "kind"), value_or_null(clip, "kind")) ||
        !json_equal(value_or_null(base_clip, "path"), value_or_null(clip, "path"))) {
        throw ValueError("history layer source cannot change in a targeted step");
    }
}

}  // namespace

// Puts the id lists first and the body sections after them, in the body's own iteration order. A
// list that is not set leaves its key out rather than writing null, so from_json reads it back as
// not set. A body that is not an object is returned as it stands.
Json HistoryPatch::to_json() const {
    if (!body.is_object()) return body;
    Json patch = Json::object();
    if (expected_layer_ids) patch["expected_layer_ids"] = *expected_layer_ids;
    if (target_layer_ids) patch["target_layer_ids"] = *target_layer_ids;
    if (expected_track_ids) patch["expected_track_ids"] = *expected_track_ids;
    if (target_track_ids) patch["target_track_ids"] = *target_track_ids;
    for (auto it = body.begin(); it != body.end(); ++it) patch[it.key()] = it.value();
    return patch;
}

// Reads the written form back by moving the four id lists out of the body into their own pointers.
// A list the patch does not hold stays a null pointer, which ids_match takes as "the ids at hand".
// A patch that is not an object is kept in `body`, and applying it throws later.
HistoryPatch HistoryPatch::from_json(const Json &patch) {
    HistoryPatch out;
    out.body = patch;
    if (!patch.is_object()) return out;
    const auto take = [&](const char *key, SharedJson &into) {
        auto it = out.body.find(key);
        if (it == out.body.end()) return;
        into = share_json(std::move(*it));
        // `it` refers to a value that has just been moved from, so the key is erased to keep an
        // emptied entry out of the body.
        out.body.erase(key);
    };
    take("expected_layer_ids", out.expected_layer_ids);
    take("target_layer_ids", out.target_layer_ids);
    take("expected_track_ids", out.expected_track_ids);
    take("target_track_ids", out.target_track_ids);
    return out;
}

// Looks in the body alone. The id lists live in their own members and are not found here. The
// pointer is valid as long as the body is not changed.
const Json *HistoryPatch::find(const char *key) const {
    if (!body.is_object()) return nullptr;
    auto it = body.find(key);
    return it == body.end() ? nullptr : &*it;
}

// The mode decides which member counts: snapshot steps give the whole stored state, or null if
// none is stored, and the other modes give the patch in written form.
Json HistoryCommand::undo_payload() const {
    if (mode == HISTORY_MODE_SNAPSHOT) return undo_snapshot ? undo_snapshot->to_json() : Json(nullptr);
    return undo_patch.to_json();
}

Json HistoryCommand::redo_payload() const {
    if (mode == HISTORY_MODE_SNAPSHOT) return redo_snapshot ? redo_snapshot->to_json() : Json(nullptr);
    return redo_patch.to_json();
}

std::set<std::string> snapshot_layer_ids(const EditableSnapshot &snapshot) {
    std::set<std::string> ids;
    for (const Json &id : *snapshot.layer_id_list()) ids.insert(id.get<std::string>());
    return ids;
}

std::set<std::string> snapshot_track_ids(const EditableSnapshot &snapshot) {
    std::set<std::string> ids;
    for (const Json &id : *snapshot.track_id_list()) ids.insert(id.get<std::string>());
    return ids;
}

// Chooses the form of a step by counting what differs. Whole snapshots are used when they are
// forced, when a section that cannot be patched changed, when a clip's source changed, when a
// limit is exceeded, or when no counted difference exists. Otherwise the step gets two patches.
HistoryCommand build_history_command(const QString &label, const EditableSnapshot &before,
                                     const EditableSnapshot &after, const HistoryBuildOptions &options) {
    if (options.force_snapshot) return snapshot_command(label, before, after);
    std::set<std::string> patchable(options.patchable_project_fields.begin(), options.patchable_project_fields.end());
    for (const char *section : NON_PATCHABLE_SECTIONS) {
        if (patchable.count(section)) continue;
        if (!json_equal(before.value(section), after.value(section))) return snapshot_command(label, before, after);
    }

    const ObjectMap before_layers = layer_map(before);
    const ObjectMap after_layers = layer_map(after);
    const ObjectMap before_tracks = track_map(before);
    const ObjectMap after_tracks = track_map(after);

    bool compatible = true;
    std::int64_t changed_layers = 0;
    for (const auto &[id, object] : before_layers) {
        auto other = after_layers.find(id);
        // Clips missing from the after state are passed over here and counted among the structural
        // changes below, so that none is counted twice.
        if (other == after_layers.end() || other->second == object) continue;
        // A clip whose source changed under the same id cannot be expressed as a patch step. One
        // such clip settles the matter, so the loop stops.
        if (!json_equal(value_or_null(*object, "kind"), value_or_null(*other->second, "kind")) ||
            !json_equal(value_or_null(*object, "path"), value_or_null(*other->second, "path"))) {
            compatible = false;
            break;
        }
        // Two equal clips under different pointers are dismissed by one comparison, before the
        // costlier search for the fields that differ.
        if (json_equal(*object, *other->second)) continue;
        if (!field_changes(*object, *other->second, options.ignored_layer_fields).empty()) ++changed_layers;
    }
    std::int64_t structural_layers = 0;
    for (const auto &entry : after_layers) structural_layers += before_layers.count(entry.first) ? 0 : 1;
    for (const auto &entry : before_layers) structural_layers += after_layers.count(entry.first) ? 0 : 1;
    // Added and removed clips count towards both limits. Two clips with changed fields and one
    // added clip give 3 changed and 1 structural; with max_diff_layers at 3 and
    // max_structural_layers at 0 the step is still stored as snapshots.
    changed_layers += structural_layers;

    std::int64_t changed_tracks = 0, structural_tracks = 0;
    for (const auto &[id, object] : before_tracks) {
        auto other = after_tracks.find(id);
        if (other == after_tracks.end()) {
            ++structural_tracks;
        } else if (other->second != object &&
                   !field_changes(*object, *other->second, options.ignored_track_fields).empty()) {
            ++changed_tracks;
        }
    }
    for (const auto &entry : after_tracks) structural_tracks += before_tracks.count(entry.first) ? 0 : 1;
    changed_tracks += structural_tracks;

    bool project_change = false;
    for (const std::string &name : project_field_names(options.patchable_project_fields)) {
        if (!json_equal(before.value(name), after.value(name))) project_change = true;
    }

    // The diff limits are raised to at least 1, so a limit of 0 or less still lets a single change
    // through as a patch. The structural limits may be 0, which sends every addition or removal to
    // snapshots. A change of selection alone sets none of the counters and so also ends as a
    // snapshot step.
    const bool patch_step = compatible && (changed_layers > 0 || changed_tracks > 0 || project_change) &&
                            changed_layers <= std::max(1, options.max_diff_layers) &&
                            changed_tracks <= std::max(1, options.max_diff_tracks) &&
                            structural_layers <= std::max(0, options.max_structural_layers) &&
                            structural_tracks <= std::max(0, options.max_structural_tracks);
    if (!patch_step) return snapshot_command(label, before, after);

    HistoryCommand command;
    command.label = label;
    // One added or removed clip or track is enough to make the step structural; field changes
    // alone, project fields included, make it a diff.
    command.mode = (structural_layers > 0 || structural_tracks > 0) ? HISTORY_MODE_STRUCTURAL : HISTORY_MODE_DIFF;
    command.undo_patch = build_patch(after, before, options);
    command.redo_patch = build_patch(before, after, options);
    command.changed_layer_count = changed_layers;
    command.changed_track_count = changed_tracks;
    return command;
}

// Builds a step for edits of existing clips without comparing the whole project. Given clips that
// the base does not hold, that have an empty id or are not objects are passed over, and clips
// equal to the base's add nothing. The second part of the result is the after snapshot, which is
// returned even when there is no command.
std::pair<std::optional<HistoryCommand>, EditableSnapshot> build_targeted_layer_history_command(
    const QString &label, const EditableSnapshot &base, const std::vector<std::pair<std::string, Json>> &layers,
    const HistorySelection &selection) {
    // The after list starts as the base's own clip objects; only the given
    // clips that changed are replaced.
    static const SharedJsonList NO_LAYERS;
    const SharedJsonList &base_list = base.is_object() && base.layers() ? *base.layers() : NO_LAYERS;
    SharedJsonList after_list = base_list;  // shares the base's chunks
    bool ids_kept = true;
    bool kept_places = true;
    std::map<std::string, SharedJson> before_changed, after_changed;
    for (const auto &[id, clip] : layers) {
        if (id.empty() || !clip.is_object()) continue;
        // Positions are looked up in the base list but used on `after_list`. This holds because
        // clips are replaced one for one, so no index shifts during the loop.
        const std::ptrdiff_t position = base_list.position_of(id, "layer_id");
        if (position < 0) continue;
        const SharedJson base_clip = after_list[std::size_t(position)];
        require_same_source(*base_clip, clip);
        if (json_equal(*base_clip, clip)) continue;
        SharedJson given = share_json(clip);
        const bool same_id = id_text(value_or_null(clip, "layer_id")) == id;
        // Both flags gather over all replaced clips: one clip with another id, or one moved clip,
        // turns them off for good.
        ids_kept = ids_kept && same_id;
        kept_places = kept_places && same_place(*base_clip, clip);
        before_changed[id] = base_clip;
        after_changed[id] = given;
        after_list = after_list.with_replaced(std::size_t(position), std::move(given), same_id);
    }

    EditableSnapshot after = base;
    if (base.is_object() && base.contains("layers")) {
        // The base's id list is handed on by pointer as long as each replaced clip kept its id. A
        // later patch made against that same list then matches by address.
        after.set_layers(std::move(after_list), ids_kept ? base.layer_id_list() : nullptr);
        // Clips that keep their id, place and track keep the order.
        after.set_canonical(base.canonical() && kept_places);
    }
    after = with_selection(std::move(after), selection);
    // No clip changed, so there is nothing to undo. The snapshot still carries the new selection
    // and duration.
    if (after_changed.empty()) return {std::nullopt, std::move(after)};

    auto make_patch = [&](const std::map<std::string, SharedJson> &from, const std::map<std::string, SharedJson> &to,
                          const EditableSnapshot &state) {
        PatchParts parts;
        // Expected and target lists are the same pointers because this kind of step adds and
        // removes nothing. That is also what apply_to_canonical looks for before it takes its
        // short road.
        parts.expected_layer_ids = base.layer_id_list();
        parts.target_layer_ids = base.layer_id_list();
        parts.expected_track_ids = base.track_id_list();
        parts.target_track_ids = base.track_id_list();
        // The empty set ignores no field, so every field that differs is recorded. `to` must hold
        // each id of `from`, which is so because both maps are filled together.
        for (const auto &[id, object] : from) parts.layers[id] = object_change(*object, *to.at(id), {});
        set_target_state(parts, state);
        return parts.take();
    };
    HistoryCommand command;
    command.label = label;
    command.mode = HISTORY_MODE_DIFF;
    command.redo_patch = make_patch(before_changed, after_changed, after);
    // The undo patch swaps the two maps and takes selection and duration from the base, so undoing
    // brings back the selection from before the step.
    command.undo_patch = make_patch(after_changed, before_changed, base);
    command.changed_layer_count = static_cast<std::int64_t>(after_changed.size());
    command.changed_track_count = 0;
    return {std::move(command), std::move(after)};
}

namespace {

// Declared here because the function below needs them; their definitions stand further down in the
// same unnamed namespace.
std::map<std::string, std::int64_t> track_positions(const ObjectMap &tracks);
bool stacked_right(const Json &clip, const std::map<std::string, std::int64_t> &positions);

// The after snapshot of a targeted step over a canonical base whose clips
// keep their places (a deletion, a split, fields changed in place): the base
// list without the removed clips, with the changed ones swapped in (found
// through the list's index) and the added ones inserted where the order puts
// them.  A map of every clip, a sort and a new id list cost a project of
// thousands of clips most of such a step.  Nothing when the base is not
// canonical, a changed clip moves or an added clip is not at its track's
// stacking position; the general road then builds the step (and refuses
// what it must).
std::optional<EditableSnapshot> canonical_after_in_place(const EditableSnapshot &base,
                                                         const std::vector<std::pair<std::string, Json>> &changed_layers,
                                                         const std::vector<std::pair<std::string, Json>> &added_layers,
                                                         const std::set<std::string> &removed) {
    if (!base.canonical() || !base.layers()) return std::nullopt;
    const SharedJsonList &list = *base.layers();
    std::vector<SharedJson> inserted;
    if (!added_layers.empty()) {
        if (!base.tracks()) return std::nullopt;
        const std::map<std::string, std::int64_t> positions = track_positions(track_map(base));
        std::set<std::string> seen;
        for (const auto &[id, clip] : added_layers) {
            // Refuses an added clip that has an empty id, is not an object, is also being removed,
            // appears twice, already exists in the base, holds another id in its "layer_id", or
            // does not sit at its track's stacking position.
            if (id.empty() || !clip.is_object() || removed.count(id) || !seen.insert(id).second ||
                list.position_of(id, "layer_id") >= 0 || id_text(value_or_null(clip, "layer_id")) != id ||
                !stacked_right(clip, positions))
                return std::nullopt;
            inserted.push_back(share_json(clip));
        }
    }
    std::map<std::size_t, SharedJson> replaced;
    for (const auto &[id, clip] : changed_layers) {
        const std::ptrdiff_t at = list.position_of(id, "layer_id");
        if (at < 0 || removed.count(id) || !clip.is_object() || id_text(value_or_null(clip, "layer_id")) != id)
            return std::nullopt;
        const Json &before = *list[std::size_t(at)];
        // A clip that moved would have to be sorted in again, so its index could no longer be
        // reused. The general road does that sort.
        if (!same_place(before, clip)) return std::nullopt;
        // This throws at once rather than giving up quietly: a changed source is refused on the
        // general road too.
        require_same_source(before, clip);
        if (!json_equal(before, clip)) replaced[std::size_t(at)] = share_json(clip);
    }
    std::set<std::size_t> dropped;
    for (const std::string &id : removed) {
        const std::ptrdiff_t at = list.position_of(id, "layer_id");
        if (at < 0) return std::nullopt;
        dropped.insert(std::size_t(at));
    }
    // With nothing to do the general road is left to answer, and it returns the base without a
    // command.
    if (replaced.empty() && dropped.empty() && inserted.empty()) return std::nullopt;
    std::vector<SharedJson> items;
    items.reserve(list.size() - dropped.size() + inserted.size());
    // Indices in `dropped` and `replaced` refer to the base list, so both are settled in one pass
    // over that list before anything is inserted. With A B C D, B removed and C changed, the
    // result is A C' D.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (dropped.count(i)) continue;
        auto swapped = replaced.find(i);
        items.push_back(swapped == replaced.end() ? list[i] : swapped->second);
    }
    // The canonical order: stacking, then start, then id.
    const auto clip_before = [](const SharedJson &a, const SharedJson &b) {
        const std::int64_t za = int_or(*a, "z_index", 0, 0), zb = int_or(*b, "z_index", 0, 0);
        if (za != zb) return za < zb;
        const std::int64_t sa = int_or(*a, "start_ms", 0, 0), sb = int_or(*b, "start_ms", 0, 0);
        if (sa != sb) return sa < sb;
        return id_text(value_or_null(*a, "layer_id")) < id_text(value_or_null(*b, "layer_id"));
    };
    for (SharedJson &clip : inserted) {
        // The binary search needs a sorted list. `items` is one because the base is canonical, the
        // swapped clips kept their places and dropping clips does not disturb an order. Each
        // insertion keeps it sorted for the next.
        const auto at = std::upper_bound(items.begin(), items.end(), clip, clip_before);
        items.insert(at, clip);
    }
    SharedJson ids = base.layer_id_list();
    // When clips were only swapped, the ids are unchanged and the base's own list is passed on,
    // keeping its address. A new list is built only if ids came or went.
    if (!dropped.empty() || !inserted.empty()) {
        std::vector<std::string> added_ids;
        for (const auto &[id, clip] : added_layers) added_ids.push_back(id);
        std::sort(added_ids.begin(), added_ids.end());
        Json kept = Json::array();
        auto next_added = added_ids.begin();
        // Merges the sorted new ids into the existing list in one pass, which relies on that list
        // being in ascending order. With [a, c, d], b added and c removed: a is kept, b goes in
        // ahead of c, c is skipped and d is kept, giving [a, b, d].
        for (const Json &id : *ids) {
            if (id.is_string()) {
                const std::string &text = id.get_ref<const std::string &>();
                for (; next_added != added_ids.end() && *next_added < text; ++next_added) kept.push_back(*next_added);
                if (removed.count(text)) continue;
            }
            kept.push_back(id);
        }
        for (; next_added != added_ids.end(); ++next_added) kept.push_back(*next_added);
        ids = share_json(std::move(kept));
    }
    EditableSnapshot after = base;
    // The canonical mark is left to the caller, which sets it after the selection has been
    // applied.
    after.set_layers(SharedJsonList(std::move(items)), std::move(ids));
    return after;
}

}  // namespace

// Builds a step that may change, add and remove clips at once, leaving the tracks alone. The
// in-place road is tried first. If it declines, the general road checks each clip, throws with the
// id of the first bad one, and sorts the whole list again. Both fill the same maps, from which the
// two patches are made.
std::pair<std::optional<HistoryCommand>, EditableSnapshot> build_targeted_structural_layer_history_command(
    const QString &label, const EditableSnapshot &base, const std::vector<std::pair<std::string, Json>> &changed_layers,
    const std::vector<std::pair<std::string, Json>> &added_layers, const std::vector<std::string> &removed_layer_ids,
    const HistorySelection &selection) {
    if (!base.is_object()) throw ValueError("history base snapshot must be a dictionary");
    const std::set<std::string> removed(removed_layer_ids.begin(), removed_layer_ids.end());
    std::optional<EditableSnapshot> in_place = canonical_after_in_place(base, changed_layers, added_layers, removed);
    std::map<std::string, SharedJson> changed_before, changed_after;
    std::map<std::string, SharedJson> added;
    std::map<std::string, SharedJson> removed_objects;
    if (in_place) {
        const SharedJsonList &list = *base.layers();
        for (const auto &[id, clip] : changed_layers) {
            // No check for -1 is needed here: the in-place road succeeds only after finding every
            // changed and removed id in this list.
            const SharedJson &before = list[std::size_t(list.position_of(id, "layer_id"))];
            if (json_equal(*before, clip)) continue;
            changed_before[id] = before;
            changed_after[id] = share_json(clip);
        }
        for (const std::string &id : removed) removed_objects[id] = list[std::size_t(list.position_of(id, "layer_id"))];
        for (const auto &[id, clip] : added_layers) added[id] = share_json(clip);
    }
    // Left empty when the in-place road succeeded, since building a map of every clip is the cost
    // that road avoids.
    const ObjectMap base_layers = in_place ? ObjectMap() : layer_map(base);
    if (!in_place) {
        for (const auto &[id, clip] : changed_layers) {
            auto base_clip = base_layers.find(id);
            if (base_clip == base_layers.end()) throw ValueError("history changed layer is missing: " + id);
            // A clip cannot be both changed and removed in one step, and its "layer_id" must be
            // the id it is listed under. Otherwise the maps, which go by the listed id, would
            // disagree with the clips they hold.
            if (!clip.is_object() || removed.count(id) || id_text(value_or_null(clip, "layer_id")) != id) {
                throw ValueError("invalid history changed layer: " + id);
            }
            require_same_source(*base_clip->second, clip);
            // The clip is compared after the checks, so an unchanged clip with an invalid
            // description is still refused.
            if (json_equal(*base_clip->second, clip)) continue;
            changed_before[id] = base_clip->second;
            changed_after[id] = share_json(clip);
        }
        for (const auto &[id, clip] : added_layers) {
            if (id.empty() || !clip.is_object() || base_layers.count(id) || removed.count(id) ||
                id_text(value_or_null(clip, "layer_id")) != id) {
                throw ValueError("invalid added layer: " + id);
            }
            added[id] = share_json(clip);
        }
        for (const std::string &id : removed) {
            auto base_clip = base_layers.find(id);
            if (base_clip == base_layers.end()) throw ValueError("history removed layer is missing: " + id);
            removed_objects[id] = base_clip->second;
        }
    }

    // Also reached when each changed clip equals its base clip. The selection is applied even
    // though no command is returned.
    if (changed_after.empty() && added.empty() && removed_objects.empty()) {
        return {std::nullopt, with_selection(base, selection)};
    }

    EditableSnapshot after;
    if (in_place) {
        after = with_selection(std::move(*in_place), selection);
        // Kept clips in their places, new ones inserted in order at their
        // tracks' stacking positions: the order and stacking still hold.
        after.set_canonical(true);
    } else {
        // Works in two steps: kept and changed clips first, then the added ones. The checks above
        // rule out an added id that the base holds, so the second loop cannot overwrite a clip.
        std::map<std::string, SharedJson> after_map;
        for (const auto &[id, clip] : base_layers) {
            if (removed.count(id)) continue;
            auto changed = changed_after.find(id);
            after_map[id] = changed == changed_after.end() ? clip : changed->second;
        }
        for (const auto &[id, clip] : added) after_map[id] = clip;
        std::vector<SharedJson> after_list;
        after_list.reserve(after_map.size());
        for (const auto &entry : after_map) after_list.push_back(entry.second);
        sort_layers(after_list);
        after = base;
        after.set_layers(std::move(after_list));
        after = with_selection(std::move(after), selection);
        // Sorted as a canonical list is, with unique ids: it is one when the
        // base was and every new or changed clip sits at its track's
        // stacking position, which keeps the next targeted step cheap.
        if (base.canonical() && base.tracks()) {
            const std::map<std::string, std::int64_t> positions = track_positions(track_map(base));
            bool stacked = true;
            for (const auto &[id, clip] : changed_after) stacked = stacked && stacked_right(*clip, positions);
            for (const auto &[id, clip] : added) stacked = stacked && stacked_right(*clip, positions);
            // The count shows whether the id list covers each clip in the list; if the two sizes
            // differ, the mark is withheld.
            after.set_canonical(stacked && after.layer_id_list()->size() == after.layer_count());
        }
    }

    PatchParts redo;
    redo.expected_layer_ids = base.layer_id_list();
    redo.target_layer_ids = after.layer_id_list();
    redo.expected_track_ids = base.track_id_list();
    // The track lists are the base's in all four places, because this step does not change tracks.
    redo.target_track_ids = base.track_id_list();
    for (const auto &[id, object] : changed_before) redo.layers[id] = object_change(*object, *changed_after.at(id), {});
    for (const auto &[id, clip] : added) redo.added_layers[id] = *clip;
    for (const auto &[id, clip] : removed_objects) redo.removed_layers[id] = *clip;
    set_target_state(redo, after);

    PatchParts undo;
    undo.expected_layer_ids = after.layer_id_list();
    undo.target_layer_ids = base.layer_id_list();
    undo.expected_track_ids = base.track_id_list();
    undo.target_track_ids = base.track_id_list();
    for (const auto &[id, object] : changed_after) undo.layers[id] = object_change(*object, *changed_before.at(id), {});
    // Undoing gives back what was removed and takes away what was added, so the two sections trade
    // places. The removed clips are stored whole, which is what makes it possible to restore them.
    for (const auto &[id, clip] : removed_objects) undo.added_layers[id] = *clip;
    for (const auto &[id, clip] : added) undo.removed_layers[id] = *clip;
    set_target_state(undo, base);

    HistoryCommand command;
    command.label = label;
    command.mode = HISTORY_MODE_STRUCTURAL;
    command.redo_patch = redo.take();
    command.undo_patch = undo.take();
    // Counts each clip once: one changed, two added and one removed give 4, since the checks keep
    // an id from appearing in two of the groups.
    command.changed_layer_count =
        static_cast<std::int64_t>(changed_after.size() + added.size() + removed_objects.size());
    command.changed_track_count = 0;
    return {std::move(command), std::move(after)};
}

namespace {

// Changes objects in the map, accepting two forms: single fields with expected and target values,
// or a whole object swapped for another. It may throw after some entries have been replaced. The
// base stays intact because the map is the caller's own and its entries are given new objects
// instead of being edited.
void apply_object_changes(ObjectMap &objects, const Json &changes) {
    if (!changes.is_object()) throw ValueError("history object changes must be a dictionary");
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const std::string &id = it.key();
        const Json &change = it.value();
        auto current = objects.find(id);
        if (current == objects.end() || !change.is_object()) throw ValueError("history object is missing: " + id);
        auto fields = change.find("fields");
        if (fields != change.end()) {
            // A copy of the object, since the one in the map is shared with the base snapshot and
            // perhaps with other history steps.
            Json updated = *current->second;
            if (!fields->is_object()) throw ValueError("invalid history field: " + id + "/");
            for (auto f = fields->begin(); f != fields->end(); ++f) {
                const Json &fc = f.value();
                if (!fc.is_object() || !fc.contains("expected") || !fc.contains("target")) {
                    throw ValueError("invalid history field: " + id + "/" + f.key());
                }
                // If the field holds 5 while the patch expects 3, the state is not the one the
                // patch was made from, and it is refused. A missing field counts as null here,
                // matching how field_changes recorded it.
                if (!json_equal(value_or_null(updated, f.key()), fc["expected"])) {
                    throw ValueError("history snapshot field mismatch: " + id + "/" + f.key());
                }
                updated[f.key()] = fc["target"];
            }
            current->second = share_json(std::move(updated));
        } else {
            // Without "fields" the change replaces the object as a whole, which requires the
            // current object to equal the expected one completely.
            const Json &expected = value_or_null(change, "expected");
            const Json &target = value_or_null(change, "target");
            if (!expected.is_object() || !target.is_object() || !json_equal(*current->second, expected)) {
                throw ValueError("invalid history object target: " + id);
            }
            current->second = share_json(target);
        }
    }
}

// Removes first and adds second, so one patch may replace an object by removing and adding the
// same id; in the other order the addition would meet the old object and throw. A removed object
// must equal the stored one in full. Both payloads must be objects, which the caller checks
// beforehand.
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
        objects[it.key()] = share_json(it.value());
    }
}

// Whether the objects at hand have exactly the ids of a patch's id list.
// A list that is the very one the snapshot was described by matches
// without a look.
bool ids_match(const ObjectMap &objects, const SharedJson &ids, const SharedJson &own_ids) {
    if (!ids) return true;  // default: the ids at hand
    if (ids == own_ids) return true;
    if (!ids->is_array()) return false;
    std::set<std::string> wanted;
    for (const Json &id : *ids) wanted.insert(id_text(id));
    // Comparing the set with the list finds repeated ids: [a, a, b] gives 2 against 3. Once the
    // sizes of `wanted` and `objects` agree too, finding each object's id in `wanted` proves both
    // sides equal.
    if (wanted.size() != ids->size() || wanted.size() != objects.size()) return false;
    for (const auto &entry : objects) {
        if (!wanted.count(entry.first)) return false;
    }
    return true;
}

// Returns a reference either into the patch or to `fallback`, so the fallback has to live as long
// as the result is used. Callers that keep the result pass a static value for this reason.
const Json &section(const HistoryPatch &patch, const char *key, const Json &fallback) {
    const Json *found = patch.find(key);
    return found ? *found : fallback;
}

bool changes_nothing(const Json &section) { return section.is_object() && section.empty(); }

// Whether the object changes leave every object's own id as it was.
bool changes_keep_ids(const Json &changes, const char *id_key) {
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        auto fields = it.value().find("fields");
        if (fields == it.value().end() || fields->contains(id_key)) return false;
    }
    return true;
}


// The project fields, the duration and the selection of a patch, put onto
// `result` (a copy of `base`).
void apply_project_state(EditableSnapshot &result, const EditableSnapshot &base, const HistoryPatch &patch) {
    static const Json EMPTY_OBJECT = Json::object();
    const Json &project_fields = section(patch, "project_fields", EMPTY_OBJECT);
    if (!project_fields.is_object()) throw ValueError("history project fields must be a dictionary");
    for (auto it = project_fields.begin(); it != project_fields.end(); ++it) {
        const Json &fc = it.value();
        if (!fc.is_object() || !fc.contains("expected") || !fc.contains("target")) {
            throw ValueError("invalid history project field: " + it.key());
        }
        if (!json_equal(result.value(it.key()), fc["expected"])) {
            throw ValueError("history project field mismatch: " + it.key());
        }
        result.set(it.key(), fc["target"]);
    }

    // Comes after the project fields so that this clamped value wins over a "sequence_duration_ms"
    // written there. A patch without the key keeps the base's duration.
    result.set("sequence_duration_ms",
               duration_value(section(patch, "sequence_duration_ms", base.value("sequence_duration_ms"))));
    // Unlike the duration, a missing selection does not keep the base's: the single selection
    // becomes null and the list becomes empty.
    result.set("selected_layer_id", section(patch, "selected_layer_id", NULL_JSON));
    static const Json EMPTY_ARRAY = Json::array();
    const Json &selection = section(patch, "selected_layer_ids", EMPTY_ARRAY);
    result.set("selected_layer_ids", selection.is_null() ? Json::array() : selection);
}

// Track positions from the bottom: tracks by order ascending, then id.
std::map<std::string, std::int64_t> track_positions(const ObjectMap &tracks) {
    std::vector<std::pair<std::int64_t, std::string>> order;
    order.reserve(tracks.size());
    for (const auto &[id, track] : tracks) order.emplace_back(int_or(*track, "order", 0, 0), id);
    std::stable_sort(order.begin(), order.end());
    std::map<std::string, std::int64_t> positions;
    for (std::size_t i = 0; i < order.size(); ++i) positions[order[i].second] = std::int64_t(i);
    return positions;
}

struct ClipKey {
    std::int64_t z;
    std::int64_t start;
    std::string id;
    bool operator<(const ClipKey &other) const {
        if (z != other.z) return z < other.z;
        if (start != other.start) return start < other.start;
        return id < other.id;
    }
};

ClipKey clip_key(const Json &clip) {
    return {int_or(clip, "z_index", 0, 0), int_or(clip, "start_ms", 0, 0), id_text(value_or_null(clip, "layer_id"))};
}

// Whether a clip stays consistent with its track's stacking position.
bool stacked_right(const Json &clip, const std::map<std::string, std::int64_t> &positions) {
    auto position = positions.find(id_text(value_or_null(clip, "track_id")));
    return position == positions.end() || int_or(clip, "z_index", -1, 0) == position->second;
}

// A section that is present but not an object counts as not empty, which sends the patch to the
// full application and its error messages.
bool empty_section(const HistoryPatch &patch, const char *key) {
    const Json *found = patch.find(key);
    return !found || (found->is_object() && found->empty());
}

// A patch that only changes fields of a few clips, applied to a canonical
// snapshot: the changed clips are replaced where they stand, every other
// clip and the tracks are the base's own.  Gives nothing (and the full
// application runs, with its own errors) unless the result is certainly
// the one the full application would give.
std::optional<EditableSnapshot> apply_to_canonical(const EditableSnapshot &base, const HistoryPatch &patch) {
    if (!base.canonical() || !base.is_object() || !patch.body.is_object() || !base.layers()) return std::nullopt;
    // Compares addresses only, so lists with equal ids held in different objects do not pass here.
    // The full application then compares them id by id.
    const auto own = [](const SharedJson &ids, const SharedJson &mine) { return !ids || ids == mine; };
    if (!own(patch.expected_layer_ids, base.layer_id_list()) || !own(patch.target_layer_ids, base.layer_id_list()) ||
        !own(patch.expected_track_ids, base.track_id_list()) || !own(patch.target_track_ids, base.track_id_list())) {
        return std::nullopt;
    }
    for (const char *key : {"tracks", "added_layers", "removed_layers", "added_tracks", "removed_tracks"}) {
        if (!empty_section(patch, key)) return std::nullopt;
    }
    // Such project fields would write the clip or track list itself, while this function goes on
    // from the base's lists.
    if (const Json *fields = patch.find("project_fields"); fields && fields->is_object()) {
        if (fields->contains("layers") || fields->contains("tracks")) return std::nullopt;
    }
    static const Json EMPTY_OBJECT = Json::object();
    const Json &changes = section(patch, "layers", EMPTY_OBJECT);
    if (!changes.is_object()) return std::nullopt;

    const std::map<std::string, std::int64_t> positions = track_positions(track_map(base));
    SharedJsonList list = *base.layers();
    std::vector<std::size_t> replaced;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const Json &change = it.value();
        const auto fields = change.is_object() ? change.find("fields") : change.end();
        // Also turns away the whole-object form and any change to "layer_id"; without these, the
        // ids and the base's id list stay valid.
        if (fields == change.end() || !fields->is_object() || fields->contains("layer_id")) return std::nullopt;
        const std::ptrdiff_t at = list.position_of(it.key(), "layer_id");
        if (at < 0) return std::nullopt;
        Json updated = *list[std::size_t(at)];
        for (auto f = fields->begin(); f != fields->end(); ++f) {
            const Json &fc = f.value();
            if (!fc.is_object() || !fc.contains("expected") || !fc.contains("target") ||
                !json_equal(value_or_null(updated, f.key()), fc["expected"])) {
                return std::nullopt;
            }
            updated[f.key()] = fc["target"];
        }
        // The same restacking as in the full application: a clip moved to another track takes that
        // track's position as its z_index, whatever the patch wrote there. Tracks are unchanged by
        // this patch, so the base's positions hold.
        auto position = positions.find(id_text(value_or_null(updated, "track_id")));
        if (position != positions.end() && int_or(updated, "z_index", -1, 0) != position->second) {
            updated["z_index"] = position->second;
        }
        // The last argument says that the clip kept its id, which the test on "layer_id" above
        // guarantees.
        list = list.with_replaced(std::size_t(at), share_json(std::move(updated)), true);
        replaced.push_back(std::size_t(at));
    }
    // The other clips are in order; the replaced ones must be too.
    for (const std::size_t at : replaced) {
        const ClipKey key = clip_key(*list[at]);
        if (at > 0 && !(clip_key(*list[at - 1]) < key)) return std::nullopt;
        if (at + 1 < list.size() && !(key < clip_key(*list[at + 1]))) return std::nullopt;
    }

    EditableSnapshot result = base;
    // A project field that does not match throws from here directly, with the same message the
    // full application would give.
    apply_project_state(result, base, patch);
    result.set_layers(std::move(list), base.layer_id_list());
    result.set_canonical(true);
    return result;
}

}  // namespace

void mark_if_canonical(EditableSnapshot &snapshot) {
    // Cleared first, so that each early return below leaves the snapshot unmarked.
    snapshot.set_canonical(false);
    if (!snapshot.is_object() || !snapshot.layers() || !snapshot.tracks()) return;
    const SharedJsonList &tracks = *snapshot.tracks();
    const SharedJsonList &layers = *snapshot.layers();
    // Every item an object with a unique non-empty id.
    if (snapshot.track_id_list()->size() != tracks.size() || snapshot.layer_id_list()->size() != layers.size()) return;
    for (std::size_t i = 1; i < tracks.size(); ++i) {
        const auto oa = int_or(*tracks[i - 1], "order", 0, 0), ob = int_or(*tracks[i], "order", 0, 0);
        // Tracks must run from the top down: order descending, and ids strictly ascending where
        // orders are equal. Orders 3, 1, 1 with ids c, a, b pass, while 3, 1, 1 with c, b, a do
        // not.
        if (oa < ob || (oa == ob && !(id_text(value_or_null(*tracks[i - 1], "track_id")) <
                                      id_text(value_or_null(*tracks[i], "track_id"))))) {
            return;
        }
    }
    const std::map<std::string, std::int64_t> positions = track_positions(track_map(snapshot));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!stacked_right(*layers[i], positions)) return;
        // Neighbouring pairs are enough, since the order carries over from pair to pair. The
        // comparison is strict, so two clips with equal keys also fail.
        if (i > 0 && !(clip_key(*layers[i - 1]) < clip_key(*layers[i]))) return;
    }
    snapshot.set_canonical(true);
}

EditableSnapshot apply_history_patch_to_snapshot(const EditableSnapshot &base, const Json &patch) {
    return apply_history_patch_to_snapshot(base, HistoryPatch::from_json(patch));
}

// Tries the short road and otherwise rebuilds both lists in full. The order is fixed: the ids are
// checked, field changes applied, objects removed and added, the resulting ids checked, and then
// project state, stacking and sorting follow. The base is not changed, so a throw at any point
// leaves the caller's snapshot as it was.
EditableSnapshot apply_history_patch_to_snapshot(const EditableSnapshot &base, const HistoryPatch &patch) {
    if (std::optional<EditableSnapshot> quick = apply_to_canonical(base, patch)) return std::move(*quick);
    if (!base.is_object() || !patch.body.is_object()) throw ValueError("history snapshot/patch must be dictionaries");
    ObjectMap layers = layer_map(base);
    ObjectMap tracks = track_map(base);
    if (!ids_match(layers, patch.expected_layer_ids, base.layer_id_list())) {
        throw ValueError("history snapshot layer topology mismatch");
    }
    if (!ids_match(tracks, patch.expected_track_ids, base.track_id_list())) {
        throw ValueError("history snapshot track topology mismatch");
    }

    static const Json EMPTY_OBJECT = Json::object();
    const Json &track_changes = section(patch, "tracks", EMPTY_OBJECT);
    // Field changes come before removals, so a removed object is compared with its state after
    // these changes.
    apply_object_changes(layers, section(patch, "layers", EMPTY_OBJECT));
    apply_object_changes(tracks, track_changes);

    const Json &removed_layers = section(patch, "removed_layers", EMPTY_OBJECT);
    const Json &added_layers = section(patch, "added_layers", EMPTY_OBJECT);
    const Json &removed_tracks = section(patch, "removed_tracks", EMPTY_OBJECT);
    const Json &added_tracks = section(patch, "added_tracks", EMPTY_OBJECT);
    for (const Json *payload : {&removed_layers, &added_layers, &removed_tracks, &added_tracks}) {
        if (!payload->is_object()) throw ValueError("history structural payload must be a dictionary");
    }
    apply_structure(layers, removed_layers, added_layers, "history removed layer mismatch: ", "invalid added layer: ");
    apply_structure(tracks, removed_tracks, added_tracks, "history removed track mismatch: ", "invalid added track: ");

    // True if the patch neither adds nor removes clips nor touches a clip's id, in which case the
    // base's id list still describes the result.
    const bool same_layer_ids = changes_nothing(removed_layers) && changes_nothing(added_layers) &&
                                changes_keep_ids(section(patch, "layers", EMPTY_OBJECT), "layer_id");
    const bool same_track_ids = changes_nothing(removed_tracks) && changes_nothing(added_tracks) &&
                                changes_keep_ids(track_changes, "track_id");
    // With a null pointer here ids_match cannot accept a target list by address and compares the
    // ids themselves, unless the patch gives no list at all.
    const SharedJson layer_ids_now = same_layer_ids ? base.layer_id_list() : nullptr;
    const SharedJson track_ids_now = same_track_ids ? base.track_id_list() : nullptr;
    if (!ids_match(layers, patch.target_layer_ids, layer_ids_now)) {
        throw ValueError("history target layer topology mismatch");
    }
    if (!ids_match(tracks, patch.target_track_ids, track_ids_now)) {
        throw ValueError("history target track topology mismatch");
    }

    // The result takes every top-level value of the base and shares its
    // clip and track lists until they are rebuilt below.
    EditableSnapshot result = base;
    apply_project_state(result, base, patch);

    // Stacking: a clip's z_index is its track's position from the bottom.
    std::vector<std::pair<std::string, SharedJson>> track_list(tracks.begin(), tracks.end());
    std::stable_sort(track_list.begin(), track_list.end(), [](const auto &a, const auto &b) {
        const auto oa = int_or(*a.second, "order", 0, 0), ob = int_or(*b.second, "order", 0, 0);
        if (oa != ob) return oa < ob;
        return a.first < b.first;
    });
    std::map<std::string, std::int64_t> track_position;
    for (std::size_t i = 0; i < track_list.size(); ++i) track_position[track_list[i].first] = std::int64_t(i);
    std::vector<SharedJson> layer_list;
    layer_list.reserve(layers.size());
    for (const auto &[id, clip] : layers) {
        auto position = track_position.find(id_text(value_or_null(*clip, "track_id")));
        // Only a clip whose stacking is off is copied. The others keep their pointers, so later
        // comparisons with the base can still settle them by address.
        if (position != track_position.end() && int_or(*clip, "z_index", -1, 0) != position->second) {
            Json restacked = *clip;
            restacked["z_index"] = position->second;
            layer_list.push_back(share_json(std::move(restacked)));
        } else {
            layer_list.push_back(clip);
        }
    }
    sort_layers(layer_list);
    // Top track first: order descending, equal orders by id ascending.
    std::vector<SharedJson> tracks_sorted;
    tracks_sorted.reserve(track_list.size());
    for (const auto &entry : track_list) tracks_sorted.push_back(entry.second);
    std::stable_sort(tracks_sorted.begin(), tracks_sorted.end(), [](const SharedJson &a, const SharedJson &b) {
        const auto oa = int_or(*a, "order", 0, 0), ob = int_or(*b, "order", 0, 0);
        if (oa != ob) return oa > ob;
        return id_text(value_or_null(*a, "track_id")) < id_text(value_or_null(*b, "track_id"));
    });
    // Written after apply_project_state, so the rebuilt lists replace anything a project field
    // named "tracks" or "layers" may have put there. The id list is the base's when it still
    // holds, and null when ids may have changed.
    result.set_tracks(std::move(tracks_sorted), track_ids_now);
    result.set_layers(std::move(layer_list), layer_ids_now);
    // Sorted and stacked above; the ids vouch for themselves only when no
    // object came in or changed its id, else they are checked.
    if (same_layer_ids && same_track_ids) result.set_canonical(true);
    else mark_if_canonical(result);
    return result;
}

}  // namespace velmora
