#pragma once
// The load checkpoint: the whole editing state of the window as it was
// before a document load began to change it.  A load that fails at any later
// point puts this back, so opening a document is all or nothing.

#include "core/json.h"
#include "core/snapshot_value.h"
#include "core/model.h"
#include "document/project_save.h"
#include "core/ordered_map.h"
#include "media/source_identity.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace velmora {

struct HistoryCheckpoint;

struct ProjectLoadCheckpoint {
    // The editing state before the load, sharing the live capture's clips.
    EditableSnapshot snapshot;
    Json output_settings = Json::object();
    std::optional<VideoInfo> video_info;
    std::optional<QString> input_path;
    std::optional<QString> project_path;
    qint64 project_duration_ms = 0;
    qint64 sequence_duration_floor_ms = 0;
    qint64 project_position_ms = 0;
    std::optional<qint64> in_ms;
    std::optional<qint64> out_ms;
    std::optional<QString> target_track_id;
    bool target_track_explicit = false;
    OrderedMap<QString, int> timeline_track_heights;
    bool empty_sequence_settings_touched = false;
    media::SourceReferenceState source_references;
    QSet<QString> changed_sources;
    media::SourceCaches source_caches;
    OrderedMap<QString, Json> preview_audio_sync_offset_cache;
    bool manual_dirty = false;
    bool autosave_dirty = false;
    std::int64_t autosave_revision = 0;
    QString autosave_recovery_source;
    std::shared_ptr<HistoryCheckpoint> history;
    ProjectSaveCheckpoint save;
    QList<std::pair<QString, QString>> restricted_signature;
    bool restore_duration_migrated = false;
};

// What a document asks for as its reference video, decided from the
// document alone (the loader then checks the files).
struct ReferenceChoice {
    std::optional<QString> probe;    // the reference video to probe; none: the offline road
    std::optional<QString> offline;  // the reference the offline road keeps (may be missing)
    QStringList missing;             // sorted candidates that do not exist
    bool independent = false;
};

// `exists` tells whether a candidate path names a regular file;
// `canonical` gives the canonical form compared with the missing sources.
ReferenceChoice choose_project_reference(const Json &document, const std::function<bool(const QString &)> &exists,
                                         const std::function<QString(const QString &)> &canonical);

// Whether a path's suffix is one of the video extensions.
bool has_video_extension(const QString &path);

// The reference information of a document restored without a readable
// reference video.  `current_fps_num` / `den` stand in when the document has
// no frame rate.
VideoInfo placeholder_reference_info(const Json &document, std::int64_t current_fps_num,
                                     std::int64_t current_fps_den);

// Saved track heights: entries with a non-empty id and an integer value
// clamped to 48..180; entries that do not convert are skipped.
OrderedMap<QString, int> track_heights_from_ui_state(const Json &heights);

}  // namespace velmora
