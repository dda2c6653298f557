/*
 * Turns a history patch into new clips, tracks and project fields in two passes that share one
 * plan object. The first pass takes the state as const, matches the patch against it and stores
 * finished target records, source durations and refresh marks in the plan. The second pass no
 * longer sees the patch: it works from the plan, writes into the state in a fixed order and fills
 * the effects. That order matters, because added clips look up their track, the duration depends
 * on the final clips, and markers depend on the duration. Source probes are reached through the
 * services object in both passes.
 */
#include "history/patch_restore.h"

#include "history/history_restore.h"
#include "core/value_conversion.h"

#include <QSet>
#include <algorithm>

namespace velmora {
namespace {

// Tracks have no field that must keep its live value, so their changes are merged with this empty
// set.
const std::set<std::string> NO_FACTUAL_FIELDS;

// Ids are compared as text throughout, so an id written as something other than a JSON string goes
// through text_form instead of failing in get.
QString id_qtext(const Json &value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return text_form(value);
}

// A value that is not a list reads as no ids, and repeated ids collapse into one. Order is lost,
// so two lists compare equal whenever they name the same ids.
std::set<std::string> id_set(const Json &list) {
    std::set<std::string> ids;
    if (!list.is_array()) return ids;
    for (const Json &item : list) ids.insert(id_qtext(item).toStdString());
    return ids;
}

// Whether the ids of `list`, read as id_set reads them, are exactly the
// clips of `clips` (no list: no clips).  A list in strictly ascending order,
// as snapshots keep their id lists, is checked id by id against the map,
// which spares an undo in a project of thousands of clips two sorted sets of
// every id; any other list is compared as a set.
bool ids_are_clips(const Json *list, const InsertionOrderedMap<LayerState> &clips) {
    if (!list || !list->is_array()) return clips.isEmpty();
    std::string previous;
    bool first = true;
    for (const Json &item : *list) {
        const QString id = id_qtext(item);
        // An id of no clip: the sets differ whatever the order.
        if (!clips.contains(id)) return false;
        std::string text = id.toStdString();
        // The first id that does not sort after its predecessor ends the quick check. With "a",
        // "c", "b" the test fails at "b", and the whole list is then compared as a set. A repeat
        // such as "a", "a" takes the same way, which is why the size comparison at the end can
        // rely on distinct ids.
        if (!first && !(previous < text)) return id_set(*list) == clips.key_set();
        previous = std::move(text);
        first = false;
    }
    // Ascending without repeats: as many ids as the list holds.
    return std::size_t(clips.size()) == list->size();
}

// Despite the name, a section may be absent and then reads as empty, so its loop does nothing; a
// section of the wrong type refuses the patch. The result is a reference into the patch or to the
// static object, so the patch must outlive its use.
const Json &required_section(const HistoryPatch &patch, const char *key, const QString &label) {
    static const Json empty_object = Json::object();
    const Json *it = patch.find(key);
    if (!it) return empty_object;
    if (!it->is_object()) throw HistoryPatchRefused(QStringLiteral("差分履歴の%1データが不正です。").arg(label));
    return *it;
}

bool is_probed_kind(ClipKind kind) { return kind == ClipKind::Base || kind == ClipKind::Audio || kind == ClipKind::Video; }

bool has_path(const LayerState &state) { return state.path && !state.path->isEmpty(); }

// Merge with the refusal type of validation.
Json merged(const Json &live, const Json &change, const QString &name, const std::set<std::string> &factual,
            bool *factual_ignored) {
    // The refusal is caught first and passed on unchanged; other errors of the merge are rewrapped
    // with their message, so callers of validation meet one exception type for a change that does
    // not fit.
    try {
        HistoryMergeResult result = merge_history_change(live, change, name, factual);
        // The track merge passes a null pointer here because it has no factual fields to report.
        if (factual_ignored) *factual_ignored = result.factual_ignored;
        // A member of a local object is not moved implicitly on return, so without the move the
        // merged record would be copied.
        return std::move(result.object);
    } catch (const HistoryPatchRefused &) {
        throw;
    } catch (const Error &e) {
        throw HistoryPatchRefused(e.message());
    }
}

template <class Record>
Record read_record(const Json &object) {
    // A record that cannot be read must refuse the patch while the state is still untouched, so
    // the reader's error becomes a refusal too.
    try {
        return Record::from_dict(object);
    } catch (const Error &e) {
        throw HistoryPatchRefused(e.message());
    }
}

// Replaces the duration recorded in the patch by one a probe has measured, if there is one.
// Durations already in the plan come first, then the probe cache. For example, a record saying
// 10000 ms whose cached probe says 10040 ms leaves with 10040 and sets metadata_updated. Clips
// without a path or of another kind keep their record.
void normalize_source_duration(LayerState &state, PatchRestorePlan &plan, RestoreSourceServices &services) {
    if (!is_probed_kind(state.kind) || !has_path(state)) return;
    const SourceKey key{services._canonical_media_path(*state.path), source_kind_for(state)};
    auto known = plan.authoritative_durations.find(key);
    // A source whose probe is still enqueued is not looked up in the cache; the clip then keeps
    // its recorded duration.
    if (known == plan.authoritative_durations.end() && !services.restore_probe_enqueued(key)) {
        try {
            std::optional<VideoInfo> cached = services._cached_probe_only(*state.path, key.second);
            if (cached && cached->duration_ms > 0) {
                // The cached duration goes into the plan, so later clips of the same source find
                // it there without another cache lookup.
                known = plan.authoritative_durations.emplace(key, cached->duration_ms).first;
            }
        } catch (const IoError &) {
        }
    }
    if (known == plan.authoritative_durations.end() || known->second <= 0) return;
    if (state.source_duration_ms != known->second) plan.metadata_updated = true;
    state.source_duration_ms = known->second;
}

// A null or empty track id marks nothing. The caller passes the track a clip leaves as well as the
// one it enters, since the rows of both change.
void mark_clip_track(PatchRestorePlan &plan, const Json &track_id) {
    const QString id = track_id.is_null() ? QString() : id_qtext(track_id);
    if (id.isEmpty()) return;
    plan.timeline_tracks.insert(id);
    plan.layer_table_tracks.insert(id);
}

}  // namespace

// The parsed patch lives only until this call returns, which is enough because the plan holds
// copies and no references into it.
PatchRestorePlan validate_history_patch(const ProjectState &state, const Json &patch, RestoreSourceServices &services) {
    return validate_history_patch(state, HistoryPatch::from_json(patch), services);
}

// Checks run from the outside in: the sets of ids, the shape of the sections, then each entry. The
// first mismatch throws and the half-built plan is dropped. Probed durations are gathered before
// the clips are read, because normalize_source_duration looks them up in the plan.
PatchRestorePlan validate_history_patch(const ProjectState &state, const HistoryPatch &patch,
                                        RestoreSourceServices &services) {
    PatchRestorePlan plan;
    if (!patch.body.is_object()) throw HistoryPatchRefused(QStringLiteral("差分履歴のレイヤー構成が現在のプロジェクトと一致しません。"));
    // The apply phase reads the selection and the duration floor of the
    // patch; the id lists, which name every clip, are not kept twice.
    for (const char *key : {"sequence_duration_ms", "selected_layer_id", "selected_layer_ids"}) {
        // Only keys the patch has are copied, because the apply phase tells them apart: without
        // sequence_duration_ms the floor is left alone, while a null sets it to 0.
        if (const Json *value = patch.find(key)) plan.patch[key] = *value;
    }

    // Source durations that real probes vouch for.
    for (const auto &[id, layer] : state.layers) {
        if (!is_probed_kind(layer.kind) || !has_path(layer)) continue;
        const std::optional<std::int64_t> probed = services.live_probe_duration_ms(id);
        if (!probed || *probed <= 0) continue;
        const SourceKey key{services._canonical_media_path(*layer.path), source_kind_for(layer)};
        // A source waiting for a new probe is skipped, so the duration known so far does not count
        // as authoritative.
        if (services.restore_probe_enqueued(key)) continue;
        auto [it, inserted] = plan.authoritative_durations.emplace(key, *probed);
        // Clips sharing a source may report different durations; the smallest wins whatever their
        // order. With 10000 and 9960 the plan keeps 9960.
        if (!inserted) it->second = std::min(it->second, *probed);
    }

    // 1. Topology.
    const std::set<std::string> live_tracks = state.tracks.key_set();
    if (!ids_are_clips(patch.expected_layer_ids.get(), state.layers)) {
        throw HistoryPatchRefused(QStringLiteral("差分履歴のレイヤー構成が現在のプロジェクトと一致しません。"));
    }
    // A missing list of expected tracks accepts the live tracks as they are, unlike a missing list
    // of expected clips, which fits only a project without clips.
    const std::set<std::string> expected_tracks =
        patch.expected_track_ids ? id_set(*patch.expected_track_ids) : live_tracks;
    if (expected_tracks != live_tracks) {
        throw HistoryPatchRefused(QStringLiteral("差分履歴のトラック構成が現在のプロジェクトと一致しません。"));
    }
    // Without a target list the clips stay as they are.
    plan.target_layer_ids = patch.target_layer_ids ? id_set(*patch.target_layer_ids) : state.layers.key_set();
    // Without a target list the track ids must end as they began, so a patch that changes the set
    // of tracks needs this list to pass the closing check of the apply phase.
    plan.target_track_ids = patch.target_track_ids ? id_set(*patch.target_track_ids) : expected_tracks;

    // 2. Sections.
    const Json &layers = required_section(patch, "layers", QStringLiteral("レイヤー"));
    const Json &added_layers = required_section(patch, "added_layers", QStringLiteral("追加レイヤー"));
    const Json &removed_layers = required_section(patch, "removed_layers", QStringLiteral("削除レイヤー"));
    const Json &tracks = required_section(patch, "tracks", QStringLiteral("トラック"));
    const Json &added_tracks = required_section(patch, "added_tracks", QStringLiteral("追加トラック"));
    const Json &removed_tracks = required_section(patch, "removed_tracks", QStringLiteral("削除トラック"));
    const Json &project_fields = required_section(patch, "project_fields", QStringLiteral("シーケンス"));

    // 3. Project fields.
    for (auto it = project_fields.begin(); it != project_fields.end(); ++it) {
        const QString field = QString::fromStdString(it.key());
        const Json &change = it.value();
        if (!change.is_object() || !change.contains("expected") || !change.contains("target")) {
            throw HistoryPatchRefused(QStringLiteral("差分履歴のシーケンスフィールドが不正です：%1").arg(field));
        }
        // The match allows numbers to differ by up to 1e-6, so a value that went through the
        // written form does not refuse the patch over rounding.
        if (!history_values_match(live_project_field(state, it.key()), change["expected"])) {
            throw HistoryPatchRefused(QStringLiteral("差分履歴の適用前シーケンス状態が一致しません：%1").arg(field));
        }
        plan.project_fields.emplace_back(it.key(), change["target"]);
        // Changes to these four fields get by without a full refresh; one change to another
        // project field, such as "sequence", requests it.
        static const std::set<std::string> light{"markers", "keep_ranges", "export_queue", "sequence_duration_ms"};
        if (!light.count(it.key())) plan.full_refresh = true;
    }

    // 4. Changed clips.
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        const QString id = QString::fromStdString(it.key());
        const LayerState *live = state.layers.find(id);
        if (!live || !it.value().is_object()) {
            throw HistoryPatchRefused(QStringLiteral("差分履歴の対象レイヤーが見つかりません：%1").arg(id));
        }
        bool factual = false;
        // The change is merged into the live clip's written record and read back as a complete
        // clip. Fields the change does not name therefore keep their live values, and the apply
        // phase can replace the clip as a whole.
        LayerState target = read_record<LayerState>(merged(live->to_dict(), it.value(), live->name, LAYER_FACTUAL_FIELDS, &factual));
        if (factual) plan.metadata_updated = true;
        // A restore makes every clip it reads as "base" a video, but a live
        // clip may still carry the stored "base" of an old document: its own
        // record read back keeps that kind, or no step that touches it (a
        // split of the sequence's clip, a trim) could ever be undone.
        if (target.kind == ClipKind::Base && live->kind != ClipKind::Base) target.kind = ClipKind::Video;
        // A changed clip must keep its kind and its path, so the step cannot swap the media under
        // it. The test follows the "base" correction above, or such clips would be refused here.
        if (target.kind != live->kind || target.path != live->path) {
            throw HistoryPatchRefused(QStringLiteral("差分履歴で素材種別または参照先は変更できません：%1").arg(live->name));
        }
        normalize_source_duration(target, plan, services);
        PatchChangedLayer changed{id, target, false, false};
        changed.deinterlace_changed = (live->kind == ClipKind::Video || live->kind == ClipKind::Base) &&
                                      target.deinterlace_mode != live->deinterlace_mode;
        changed.audio_stream_changed = target.selected_audio_stream != live->selected_audio_stream;
        auto fields = it.value().find("fields");
        // A named track_id means the clip moves between tracks: going from t1 to t2 marks both for
        // the timeline and the layer table.
        if (fields != it.value().end() && fields->is_object() && fields->contains("track_id")) {
            const Json &fc = (*fields)["track_id"];
            plan.track_members_changed = true;
            mark_clip_track(plan, fc["expected"]);
            mark_clip_track(plan, fc["target"]);
        }
        plan.changed_layers.push_back(std::move(changed));
    }

    // 5. Removed clips.
    static const std::vector<std::string> removal_keys{"layer_id", "kind", "path", "start_ms", "end_ms",
                                                       "source_in_ms", "source_out_ms"};
    for (auto it = removed_layers.begin(); it != removed_layers.end(); ++it) {
        const QString id = QString::fromStdString(it.key());
        const LayerState *live = state.layers.find(id);
        if (!live || !it.value().is_object()) {
            throw HistoryPatchRefused(QStringLiteral("差分履歴の削除対象が見つかりません：%1").arg(id));
        }
        const Json live_object = live->to_dict();
        // Only these keys decide whether the live clip is still the one to remove. A key missing
        // from the patch entry is not compared, and a key missing from the live record counts as
        // null.
        for (const std::string &key : removal_keys) {
            auto entry = it.value().find(key);
            if (entry == it.value().end()) continue;
            if (!history_values_match(live_object.value(key, Json(nullptr)), *entry)) {
                throw HistoryPatchRefused(QStringLiteral("差分履歴の削除前状態が一致しません：%1（%2）")
                                              .arg(live->name, QString::fromStdString(key)));
            }
        }
        if (it.value().contains("track_id")) mark_clip_track(plan, it.value()["track_id"]);
        plan.removed_layer_ids.append(id);
    }

    // 6. Added clips.
    for (auto it = added_layers.begin(); it != added_layers.end(); ++it) {
        const QString id = QString::fromStdString(it.key());
        // An id that is already live refuses the patch, since adding it would overwrite an
        // existing clip.
        if (state.layers.contains(id) || !it.value().is_object()) {
            throw HistoryPatchRefused(QStringLiteral("差分履歴の追加対象が不正です：%1").arg(id));
        }
        LayerState added = read_record<LayerState>(it.value());
        // A new clip has no live kind to preserve, so "base" becomes a video here. The apply phase
        // fetches media information for added clips only when they are audio or video.
        if (added.kind == ClipKind::Base) added.kind = ClipKind::Video;
        normalize_source_duration(added, plan, services);
        if (it.value().contains("track_id")) mark_clip_track(plan, it.value()["track_id"]);
        plan.added_layers.push_back(std::move(added));
    }

    // 7. Changed tracks.
    for (auto it = tracks.begin(); it != tracks.end(); ++it) {
        const QString id = QString::fromStdString(it.key());
        const TrackState *live = state.tracks.find(id);
        if (!live || !it.value().is_object()) {
            throw HistoryPatchRefused(QStringLiteral("差分履歴の対象トラックが見つかりません：%1").arg(id));
        }
        plan.changed_tracks.push_back(read_record<TrackState>(merged(live->to_dict(), it.value(), live->name, NO_FACTUAL_FIELDS, nullptr)));
        auto fields = it.value().find("fields");
        // A change without "fields" does not list what differs, so the track is marked for all
        // three refreshes.
        if (fields == it.value().end()) {
            plan.timeline_tracks.insert(id);
            plan.layer_table_tracks.insert(id);
            plan.member_refresh_tracks.insert(id);
            continue;
        }
        for (auto f = fields->begin(); f != fields->end(); ++f) {
            const std::string &name = f.key();
            // A change of "order" alone marks no row. "name" marks the timeline and the layer
            // table, and "locked" marks those and the clips of the track as well.
            if (name != "order") plan.timeline_tracks.insert(id);
            if (name == "name" || name == "locked" || name == "audio_enabled" || name == "video_enabled") {
                plan.layer_table_tracks.insert(id);
            }
            if (name == "locked" || name == "audio_enabled" || name == "video_enabled") plan.member_refresh_tracks.insert(id);
        }
    }

    // 8. Removed tracks.
    for (auto it = removed_tracks.begin(); it != removed_tracks.end(); ++it) {
        const QString id = QString::fromStdString(it.key());
        const TrackState *live = state.tracks.find(id);
        // Unlike a removed clip, a removed track must match its complete record.
        if (!live || !it.value().is_object() || !history_values_match(live->to_dict(), it.value())) {
            throw HistoryPatchRefused(QStringLiteral("差分履歴の削除前トラック状態が一致しません：%1").arg(id));
        }
        plan.removed_track_ids.append(id);
    }

    // 9. Added tracks.
    for (auto it = added_tracks.begin(); it != added_tracks.end(); ++it) {
        if (it.value().is_object()) plan.added_tracks.push_back(read_record<TrackState>(it.value()));
    }

    // Many track changes at once are handled as one full refresh: 5 added and 4 removed make 9 and
    // trigger it, while 4 and 4 make 8 and do not.
    if (added_tracks.size() + removed_tracks.size() > 8) plan.full_refresh = true;
    plan.structural = !added_layers.empty() || !removed_layers.empty() || !added_tracks.empty() || !removed_tracks.empty();
    if (plan.structural || !plan.member_refresh_tracks.empty()) plan.track_members_changed = true;
    // The three sets are united so that a track marked in several of them counts once in the
    // detail text.
    std::set<QString> affected = plan.timeline_tracks;
    affected.insert(plan.layer_table_tracks.begin(), plan.layer_table_tracks.end());
    affected.insert(plan.member_refresh_tracks.begin(), plan.member_refresh_tracks.end());
    plan.validate_detail = QStringLiteral("changed=%1 added=%2 removed=%3 tracks=%4")
                               .arg(plan.changed_layers.size())
                               .arg(plan.added_layers.size())
                               .arg(plan.removed_layer_ids.size())
                               .arg(affected.size());
    return plan;
}

// Writes straight into the state without keeping a copy to return to, so the plan must come from
// validating this same state with no change in between.
PatchRestoreEffects apply_history_patch_plan(ProjectState &state, const PatchRestorePlan &plan, bool lazy_canvas_items,
                                             RestoreSourceServices &services) {
    PatchRestoreEffects effects;
    effects.timeline_tracks = plan.timeline_tracks;
    effects.layer_table_tracks = plan.layer_table_tracks;
    effects.member_refresh_tracks = plan.member_refresh_tracks;
    effects.full_refresh = plan.full_refresh;
    effects.structural = plan.structural;
    effects.track_members_changed = plan.track_members_changed;
    effects.metadata_updated = plan.metadata_updated;

    // 10. Project fields.
    const bool queue_in_patch = std::any_of(plan.project_fields.begin(), plan.project_fields.end(),
                                            [](const auto &f) { return f.first == "export_queue"; });
    // Markers wait here until the project duration has been recalculated, because
    // normalize_markers is given that duration.
    std::optional<Json> held_markers;
    for (const auto &[name, target] : plan.project_fields) {
        if (name == "sequence") {
            if (target.is_object()) {
                apply_sequence_section(state, target);
                effects.sequence_changed = true;
            }
        } else if (name == "sequence_duration_ms") {
            // A null target clears the floor and a negative one becomes 0.
            state.sequence_duration_floor_ms = target.is_null() ? 0 : std::max<std::int64_t>(0, to_integer(target));
        } else if (name == "export_queue") {
            if (!target.is_array()) throw RuntimeError(QStringLiteral("差分履歴の出力キューデータが不正です。"));
            QList<ExportQueueItem> queue;
            int position = 0;
            for (const Json &item : target) {
                // The position also counts entries that are skipped: in a list of object, number,
                // object the two queue items get positions 1 and 3.
                ++position;
                if (item.is_object()) queue.append(ExportQueueItem::from_dict(item, position));
            }
            // The queue is built aside and assigned at the end, so an item that throws leaves the
            // previous queue in place.
            state.export_queue = queue;
            effects.ranges_changed = true;
        } else if (name == "keep_ranges") {
            // When the patch also sets the export queue, the ranges are taken from that queue
            // after the loop, so a separate list is ignored wherever it appears.
            if (queue_in_patch) continue;
            if (!target.is_array()) throw RuntimeError(QStringLiteral("差分履歴の選択範囲データが不正です。"));
            std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
            for (const Json &item : target) {
                if (!item.is_array() || item.size() < 2) continue;
                const std::int64_t start = std::max<std::int64_t>(0, to_integer(item[0]));
                // The end is raised to at least the start, and empty ranges are dropped. The pair
                // -50, 200 becomes 0 to 200, while 300, 100 becomes 300 to 300 and is left out.
                const std::int64_t end = std::max<std::int64_t>(start, to_integer(item[1]));
                if (end > start) ranges.emplace_back(start, end);
            }
            state.keep_ranges = std::move(ranges);
            effects.ranges_changed = true;
        } else if (name == "markers") {
            if (!target.is_array()) throw RuntimeError(QStringLiteral("差分履歴のマーカーデータが不正です。"));
            Json kept = Json::array();
            for (const Json &item : target) {
                if (item.is_object()) kept.push_back(item);
            }
            held_markers = std::move(kept);
        }
    }
    if (queue_in_patch) sync_keep_ranges_from_queue(state);

    // 12. Tracks.
    for (const QString &id : plan.removed_track_ids) state.tracks.erase(id);
    for (const TrackState &track : plan.added_tracks) state.tracks.insert_or_assign(track.track_id, track);
    for (const TrackState &track : plan.changed_tracks) state.tracks.insert_or_assign(track.track_id, track);

    // 13. Removed and changed clips.
    if (!plan.removed_layer_ids.isEmpty()) {
        // One pass: erasing clip by clip re-indexes every clip after each.
        const QSet<QString> removed(plan.removed_layer_ids.begin(), plan.removed_layer_ids.end());
        InsertionOrderedMap<LayerState> kept;
        kept.reserve(state.layers.size());
        // The remaining clips are moved, not copied, so the old map holds emptied records until it
        // is replaced right after the loop.
        for (auto &[id, clip] : state.layers)
            if (!removed.contains(id)) kept.insert_or_assign(id, std::move(clip));
        state.layers = std::move(kept);
        for (const QString &id : plan.removed_layer_ids) effects.removed_ids.append(id);
    }
    for (const PatchChangedLayer &changed : plan.changed_layers) {
        state.layers.insert_or_assign(changed.layer_id, changed.target);
        effects.changed_ids.append(changed.layer_id);
        if (changed.deinterlace_changed) {
            effects.unload_preview_ids.append(changed.layer_id);
            effects.proxy_refresh_ids.append(changed.layer_id);
        }
        if (changed.audio_stream_changed) effects.waveforms_refresh = true;
    }

    // 15. Added clips; probe information fetched once per source.
    const QString primary = plan.patch.contains("selected_layer_id") ? id_qtext(plan.patch["selected_layer_id"]) : QString();
    std::map<SourceKey, VideoInfo> shared_info;
    for (const LayerState &added : plan.added_layers) {
        std::optional<VideoInfo> info;
        if ((added.kind == ClipKind::Audio || added.kind == ClipKind::Video) && has_path(added)) {
            const SourceKey key{services._canonical_media_path(*added.path), source_kind_for(added)};
            auto it = shared_info.find(key);
            // Several added clips cut from one source share a single request for its information;
            // the map lives only for this call.
            if (it == shared_info.end()) it = shared_info.emplace(key, services._media_info_for_restore(added, key.second)).first;
            info = it->second;
        }
        const TrackState *track = state.tracks.find(added.track_id);
        // The start is included and the end is not: a clip from 1000 to 2000 spans position 1000
        // but not 2000.
        const bool spans = added.start_ms <= state.project_position_ms && added.end_ms > state.project_position_ms;
        // Without lazy items every added clip is materialized. With them, only the primary
        // selected clip if it has a picture, and clips enabled for display at the current
        // position, are.
        const bool materialize = !lazy_canvas_items || (added.layer_id == primary && added.has_visual()) ||
                                 (added.visual_enabled_for(track) && spans);
        std::optional<LayerState> made = services._create_runtime_from_state(added, info, materialize, std::nullopt);
        if (!made) throw RuntimeError(QStringLiteral("差分履歴のクリップを復元できません：%1").arg(added.name));
        // The runtime may carry another source duration than the record, which counts as a
        // metadata update.
        if (made->source_duration_ms != added.source_duration_ms) effects.metadata_updated = true;
        if (materialize) effects.materialized_ids.insert(made->layer_id);
        if (made->has_audio_source() && has_path(*made)) effects.waveforms_refresh = true;
        if (made->kind == ClipKind::Video) effects.proxy_refresh_ids.append(made->layer_id);
        // The id is copied first because the clip is moved into the map on the next line and its
        // own id can no longer be relied on.
        const QString made_id = made->layer_id;
        state.layers.insert_or_assign(made_id, std::move(*made));
        // Added clips are listed as changed too, so 2 changed and 3 added clips give changed=5
        // added=3 in the apply detail, where the validation detail says changed=2 added=3.
        effects.changed_ids.append(made_id);
        effects.added_ids.append(made_id);
    }

    // 16. The ids must come out as the patch says.
    if (state.layers.key_set() != plan.target_layer_ids) {
        throw RuntimeError(QStringLiteral("差分履歴の適用後レイヤー構成が一致しません。"));
    }
    if (state.tracks.key_set() != plan.target_track_ids) {
        throw RuntimeError(QStringLiteral("差分履歴の適用後トラック構成が一致しません。"));
    }

    // 17. Duration floor and recalculation.
    if (plan.patch.contains("sequence_duration_ms")) {
        // This value overrides a floor set earlier through the project fields, and it must be in
        // place before the recalculation that follows.
        const Json &floor = plan.patch["sequence_duration_ms"];
        state.sequence_duration_floor_ms = floor.is_null() ? 0 : std::max<std::int64_t>(0, to_integer(floor));
    }
    effects.duration_plan = recalculate_project_duration(state);

    // 18. Markers.
    if (held_markers) state.timeline_markers = normalize_markers(*held_markers, state.project_duration_ms);
    effects.apply_detail = QStringLiteral("changed=%1 added=%2 removed=%3 structural=%4")
                               .arg(effects.changed_ids.size())
                               .arg(effects.added_ids.size())
                               .arg(effects.removed_ids.size())
                               .arg(effects.structural ? 1 : 0);

    // 21. Selection: the list, or the single primary id when the list is
    // empty; clips that do not exist are left out.
    QStringList chosen;
    // A missing list reads as an empty one, which lets the primary id step in below.
    const Json list = plan.patch.value("selected_layer_ids", Json::array());
    if (list.is_array()) {
        for (const Json &id : list) chosen.append(id_qtext(id));
    }
    if (chosen.isEmpty() && !primary.isEmpty()) chosen.append(primary);
    for (const QString &id : chosen) {
        // Keeps the order of the list and drops repeats and unknown ids: "a", "a", "z" with no
        // clip "z" leaves only "a".
        if (!id.isEmpty() && state.layers.contains(id) && !effects.selection_ids.contains(id)) effects.selection_ids.append(id);
    }
    // The primary id is checked on its own and need not be in the list. If its clip is gone, the
    // state ends without a primary selection, even when other clips stay selected.
    if (!primary.isEmpty() && state.layers.contains(primary)) effects.primary_selection = primary;
    state.selected_layer_ids = effects.selection_ids;
    state.selected_layer_id = effects.primary_selection;

    effects.export_enabled = !state.layers.empty();
    return effects;
}

// Validation finishes before the first write, so a refused patch leaves the state as it was.
PatchRestoreEffects restore_history_patch(ProjectState &state, const HistoryPatch &patch, bool lazy_canvas_items,
                                          RestoreSourceServices &services) {
    const PatchRestorePlan plan = validate_history_patch(state, patch, services);
    return apply_history_patch_plan(state, plan, lazy_canvas_items, services);
}

PatchRestoreEffects restore_history_patch(ProjectState &state, const Json &patch, bool lazy_canvas_items,
                                          RestoreSourceServices &services) {
    return restore_history_patch(state, HistoryPatch::from_json(patch), lazy_canvas_items, services);
}

}  // namespace velmora
