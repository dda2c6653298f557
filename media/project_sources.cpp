/*
 * Relates the clips of a project to the source files they read, and works out what a finished
 * probe changes in them. The functions return their findings for the caller to apply;
 * found_sequence_settings() alone writes into the state it is handed. source_reference_items() and
 * changed_reference_ids() share one JSON layout: the first lists the clips with their reference
 * ids, the second tells which ids in such a list differ from those held.
 */
#include "media/project_sources.h"

#include "core/clip_evaluation.h"
#include "core/sequence_timecode.h"
#include "history/restore_sources.h"
#include "media/media_import.h"
#include "media/source_relink.h"
#include "project/sequence_timing.h"

#include <QHash>

#include <algorithm>

namespace velmora::media {

namespace {

// A value that is no object and a missing key both read as empty text, so callers need no checks
// of their own.
QString project_sources_text_of(const Json &object, const char *key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it == object.end() ? QString() : json_qstring(*it);
}

}  // namespace

SourceProbeLearning learn_source_probe(const ProjectState &project, const QStringList &clip_ids,
                                       const SourceProbeResult &result, const CanonicalPathOf &canonical_of) {
    SourceProbeLearning learning;
    // Compares the floor with the clips as they are before anything learnt is applied: a floor of
    // 8000 with the last clip ending at 8000 gives true.
    learning.floor_followed_content = project.sequence_duration_floor_ms == clips_end_ms(project);
    AppliedSourceProbe &applied = learning.applied;
    QSet<QString> tracks;
    for (const QString &id : clip_ids) {
        const LayerState *held = project.layers.find(id);
        if (!held || !held->path || held->path->isEmpty()) continue;
        if (!held->has_audio_source()) continue;  // base, video and audio clips read a probed source
        // The kind is compared first, so canonical_of() runs only for clips that could match.
        if (source_kind_for(held->kind) != result.kind || canonical_of(*held->path) != result.canonical) continue;
        LayerState state = *held;
        // The migration gets the state while it still holds the old source length, which the
        // assignment further down replaces.
        if (result.allow_full_source_duration_migration &&
            _migrate_restored_full_source_duration(state, result.info.duration_ms, result.changed)) {
            _normalize_state_fades(state);
            applied.migrated_ids << id;
        }
        // A probed length of 0 or less is stored as 1.
        state.source_duration_ms = std::max<std::int64_t>(1, result.info.duration_ms);
        if (state.source_duration_ms != held->source_duration_ms) applied.duration_updated_ids << id;
        // A clip that gains nothing new stays out of learnt, yet it still counts as touched and
        // its track is listed. The set only prevents repeats; track_ids keeps the order in which
        // tracks were first met.
        if (!(state == *held)) learning.learnt << state;
        applied.touched_ids << id;
        if (!tracks.contains(state.track_id)) {
            tracks.insert(state.track_id);
            applied.track_ids << state.track_id;
        }
    }
    return learning;
}

// An empty project ends at 0.
std::int64_t clips_end_ms(const ProjectState &project) {
    std::int64_t end = 0;
    for (const auto &[id, clip] : project.layers) end = std::max(end, clip.end_ms);
    return end;
}

void found_sequence_settings(ProjectState &state, const VideoInfo &info) {
    const auto [num, den] = ::velmora::_closest_sequence_fps(info.fps);
    state.sequence_fps_num = num;
    state.sequence_fps_den = den;
    state.sequence_timecode_mode = reference_timecode_mode(info.source_timecode_mode, info.fps, num, den);
    // Drop-frame counting is defined only for certain rates, so at 25/1, for example, the mode
    // becomes NDF whatever the source says. The rate has to be settled first.
    if (!sequence_timecode::supports_drop_frame(num, den)) state.sequence_timecode_mode = QStringLiteral("NDF");
    // An unknown picture size leaves the canvas as it was.
    if (info.width > 0 && info.height > 0) {
        const auto [width, height] = reference_canvas_size(info.width, info.height);
        state.canvas_width = width;
        state.canvas_height = height;
    }
}

QSet<QString> clips_at(const ProjectState &project, std::int64_t playhead_ms) {
    QSet<QString> ids;
    // The end is exclusive: a clip from 1000 to 2000 counts at 1999 but not at 2000, so two clips
    // meeting at a cut are never both found.
    for (const auto &[id, clip] : project.layers)
        if (clip.start_ms <= playhead_ms && playhead_ms < clip.end_ms) ids.insert(id);
    return ids;
}

// The path passed in must already be in the form canonical_of() returns, as only the clips' paths
// are converted.
ClipsOfSource clips_of_source(const ProjectState &project, const QString &canonical,
                              const CanonicalPathOf &canonical_of) {
    ClipsOfSource found;
    for (const auto &[id, clip] : project.layers) {
        if (!clip.path || canonical_of(*clip.path) != canonical) continue;
        found.layer_ids << id;
        found.track_ids.insert(clip.track_id);
    }
    return found;
}

bool shown_offline(const SourceClip &clip, const QSet<QString> &missing_paths) {
    const bool sourced = !clip.path.isEmpty() && clip.kind != ClipKind::Text && clip.kind != ClipKind::Color &&
                         clip.kind != ClipKind::Shape;
    // Looks the path up exactly as the clip spells it, so the set must use the same spelling.
    return sourced && missing_paths.contains(clip.path);
}

OrderedMap<QString, QStringList> group_by_source_reference(const QList<SourceClip> &clips, bool offline_only) {
    OrderedMap<QString, QStringList> groups;
    for (const SourceClip &clip : clips) {
        const QString id = ensured_reference_id(clip);
        // A clip without a reference id is left out even when online clips are wanted too.
        if (id.isEmpty() || (offline_only && !clip.offline)) continue;
        if (QStringList *group = groups.find(id)) {
            group->append(clip.layer_id);
        } else {
            groups.insert(id, {clip.layer_id});
        }
    }
    return groups;
}

Json source_reference_items(const QList<SourceClip> &clips) {
    Json items = Json::array();
    for (const SourceClip &clip : clips) {
        if (!is_media_clip_kind(clip.kind) || clip.path.isEmpty()) continue;
        items.push_back(Json{{"layer_id", clip.layer_id.toStdString()},
                             {"kind", clip_kind_name(clip.kind).toStdString()},
                             {"path", clip.path.toStdString()},
                             {"source_reference_id", clip.source_reference_id.toStdString()}});
    }
    return items;
}

QList<std::pair<QString, QString>> changed_reference_ids(const QList<SourceClip> &clips, const Json &items) {
    QHash<QString, QString> held;
    for (const SourceClip &clip : clips) held.insert(clip.layer_id, clip.source_reference_id);
    QList<std::pair<QString, QString>> changed;
    if (!items.is_array()) return changed;
    for (const Json &item : items) {
        const QString id = project_sources_text_of(item, "layer_id");
        const QString reference = project_sources_text_of(item, "source_reference_id");
        const auto it = held.constFind(id);
        // Layers that no clip holds are passed over. An item lacking its reference reads as empty,
        // so a clip holding "r1" is reported with an empty new id.
        if (it != held.constEnd() && *it != reference) changed.append({id, reference});
    }
    return changed;
}

QString reference_source_id_for(const Json &manifest, const QString &current, const std::optional<QString> &input_path) {
    if (!current.isEmpty() && manifest.is_object() && manifest.contains(current.toStdString())) return current;
    if (!input_path || input_path->isEmpty() || !manifest.is_object()) return {};
    // Only the wanted path is made absolute; manifest entries are just case-normalized, so they
    // must already be stored as normalized absolute paths. The first match wins.
    const QString wanted = case_normalized(normalized_absolute_path(*input_path));
    for (auto it = manifest.begin(); it != manifest.end(); ++it) {
        if (case_normalized(project_sources_text_of(it.value(), "absolute_path")) == wanted)
            return QString::fromStdString(it.key());
    }
    return {};
}

}  // namespace velmora::media
