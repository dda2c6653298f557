#pragma once
// The project's media sources read from the project state: which clips a
// fresh probe settles and how, the settings a first video gives an empty
// sequence, which clips show offline, how clips group by source reference
// and which reference names the sequence's video.  Plain functions over
// values; the import queue and the window's host call them.

#include "core/json.h"
#include "core/model.h"
#include "core/ordered_map.h"
#include "media/source_identity.h"
#include "project/project_state.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace velmora::media {

// A restore-time probe's answer for one source.
struct SourceProbeResult {
    QString canonical;
    QString kind;  // "video" or "audio"
    VideoInfo info;
    bool changed = false;  // replaced on disk or relinked since the project was read
    bool allow_full_source_duration_migration = false;
};
// What applying it changed, in the window's clip order.
struct AppliedSourceProbe {
    QStringList touched_ids;
    QStringList track_ids;
    QStringList migrated_ids;          // untouched full-source clips stretched to the probe
    QStringList duration_updated_ids;  // source_duration_ms changed
};

// The canonical text of a source path, as the caller caches it.
using CanonicalPathOf = std::function<QString(const QString &path)>;

// What a probe result settles in the clips that read its source.
struct SourceProbeLearning {
    AppliedSourceProbe applied;
    // The records whose facts changed, as the project model is to take them.
    QList<LayerState> learnt;
    // The duration floor stood at the end of the clips before the probe, so
    // it follows them when a stretched clip moves that end.
    bool floor_followed_content = false;
};
// The clips of `clip_ids` (in that order) reading the result's source as
// its kind ("audio" for audio clips, "video" for the other kinds with a
// source that is probed) take the source's length (at least 1 ms); an
// untouched clip spanning its saved full-source duration is stretched to the
// probe when the result allows it.  Ids without a record in the project are
// passed over.
SourceProbeLearning learn_source_probe(const ProjectState &project, const QStringList &clip_ids,
                                       const SourceProbeResult &result, const CanonicalPathOf &canonical_of);

// The end of the last clip; 0 without clips.
std::int64_t clips_end_ms(const ProjectState &project);

// The first video of an empty sequence gives it its rate (the closest
// standard one), its timecode mode (drop frame only where the rate has it)
// and, when the video has a picture, its canvas.
void found_sequence_settings(ProjectState &state, const VideoInfo &info);

// The clips under the playhead (start <= playhead < end).
QSet<QString> clips_at(const ProjectState &project, std::int64_t playhead_ms);

// The clips whose source path is `canonical`, and their tracks.
struct ClipsOfSource {
    QStringList layer_ids;
    QSet<QString> track_ids;
};
ClipsOfSource clips_of_source(const ProjectState &project, const QString &canonical,
                              const CanonicalPathOf &canonical_of);

// Whether a clip shows offline: it reads a file (text, colour and shape clips
// never do) whose path is among the missing ones.
bool shown_offline(const SourceClip &clip, const QSet<QString> &missing_paths);

// The clips (ids, in clip order) sharing each source reference id, the
// reference given where a clip has none; with offline_only, offline clips
// only.  Clips without a media source are in no group.
OrderedMap<QString, QStringList> group_by_source_reference(const QList<SourceClip> &clips, bool offline_only);

// The manifest's entries for the clips: one item per media clip with a path
// (layer_id, kind, path, source_reference_id), as the manifest builder reads.
Json source_reference_items(const QList<SourceClip> &clips);
// The (clip id, reference id) pairs where the built items gave a clip
// another id than it holds.
QList<std::pair<QString, QString>> changed_reference_ids(const QList<SourceClip> &clips, const Json &items);

// The manifest entry naming the sequence's video: the current one while the
// manifest still holds it, else the entry whose absolute path is the input
// path's (compared case-normalised), else none.
QString reference_source_id_for(const Json &manifest, const QString &current, const std::optional<QString> &input_path);

}  // namespace velmora::media
